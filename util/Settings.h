// A small settings store: one text file per setting under
// "Settings/<company>/<program>/" below the working directory. A setting's
// file holds its value and one line feed; it is replaced whole on every write
// (TextFile.h) and read only when it is a regular file of at most
// settingSizeLimit bytes.
#pragma once

#include "FileTroubleLog.h"

#include <cstddef>
#include <string>

constexpr size_t settingSizeLimit = 4096;

// The setting's file path; the folders are created when missing, the file
// itself is not.
std::string settingsPath(
    const std::string& company, const std::string& program, const std::string& name);
// The lock file that guards a read-change-write of the program's settings
// (FileLock.h); the files of the program's records share it.
std::string settingsLockPath(const std::string& company, const std::string& program);
// Replaces the setting's file with the one line value; true when written.
bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value);
// The same, telling what failed for the caller's one log line.
bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value, FileProblem& problem);
// The setting's lines, each followed by CR LF ("" when there is none).
std::string readSetting(
    const std::string& company, const std::string& program, const std::string& name);

enum class SettingRead {
    Found,
    Missing,
    Damaged, // there, but not a value this store wrote; logged once per run
};
// Reads back exactly the value writeSetting wrote (the file without its final
// line feed; line feeds inside the value stay). A file that is empty, lacks
// the final line feed (cut), is too large or is not a regular file is
// Damaged: one short log line with an escaped excerpt, the file left as it is.
SettingRead readSettingValue(const std::string& company, const std::string& program,
    const std::string& name, std::string& value);
