// The diagnostic log: every message goes to standard output and is appended to
// "log.txt" in the working directory, one line per call. The file is opened and
// closed for every line, so lines written before a crash are on disk. A log
// file that cannot be written is ignored; standard output still has the line.
#pragma once

#include <string>

extern const char* const logFileName;

void writeLog(const char* message);
void writeLog(const std::string& message);
