// Path tests and the few directory operations the rest of the program leans
// on first. Paths are relative to the working directory unless absolute.
#pragma once

#include <string>

bool fileExists(const std::string& path);
// True for a regular file or a symbolic link (not followed), false for a
// directory, anything else or nothing at all.
bool isFileOrLink(const std::string& path);
bool removeFile(const std::string& path);
// Creates one directory level; true when the directory exists afterwards.
bool makeDirectory(const std::string& path);
// Appends "/" unless the path is empty or already ends in "/", ":" or "\".
std::string withTrailingSlash(const std::string& path);
// The program's data folder "Data", created when missing.
std::string dataFolder();
