// Path pieces and the rest of the file layer beside Paths.h and TextFile.h.
// The path functions accept the back slash of other systems as a separator.
#pragma once

#include <string>

// Everything up to and including the last "/" (back slashes count as "/"),
// else up to and including the last ":", else "".
std::string directoryOf(const std::string& path);
// The path without its directory part.
std::string fileNameOf(const std::string& path);
