// Path pieces and the rest of the file layer beside Paths.h and TextFile.h.
// The path functions accept the back slash of other systems as a separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Everything up to and including the last "/" (back slashes count as "/"),
// else up to and including the last ":", else "".
std::string directoryOf(const std::string& path);
// The path without its directory part.
std::string fileNameOf(const std::string& path);

// The size stat reports, or 0 when stat fails.
int64_t fileSize(const std::string& path);
// The path with extension appended unless it already ends in it (the path's
// end compared in lower case, the extension as given).
std::string ensureExtension(const std::string& path, const std::string& extension);
// Copies the whole source over target, which is replaced whole (never
// written through a link; SafeFile.h). False when the source is empty or
// unreadable, or the target could not be replaced; the target is then left
// alone.
bool copyFile(const std::string& source, const std::string& target);
// The file's bytes folded by exclusive or into 16 bytes (byte i at i mod 16),
// as 32 upper-case hexadecimal digits; 32 zeros when the file cannot be read.
std::string fileSignature(const std::string& path);
// Names of the regular files in the directory in the order the directory
// lists them. A directory that cannot be opened is logged as
// "<directory> accesso negato!" and gives an empty list.
std::vector<std::string> listFiles(const std::string& directory);
