// A small settings store: one text file per setting under
// "Settings/<company>/<program>/" below the working directory.
#pragma once

#include <string>

// The setting's file path; the folders are created when missing, the file
// itself is not.
std::string settingsPath(
    const std::string& company, const std::string& program, const std::string& name);
// Replaces the setting's file with the one line value; true when written.
bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value);
// The setting's lines, each followed by CR LF ("" when there is none).
std::string readSetting(
    const std::string& company, const std::string& program, const std::string& name);
