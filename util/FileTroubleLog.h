// How trouble with a file reaches the diagnostic log: never the file's
// contents, only a short escaped excerpt and the length, and one line per
// file and run, so a damaged or hostile file can neither disclose what it
// links to, nor flood the log, nor send escape codes to a terminal.
#pragma once

#include <cstddef>
#include <string>

// The first bytes (40 by default) in double quotes, every byte outside the
// printable ASCII range, the quote and the back slash shown as \xNN, "..."
// when there was more, then the length: "\"12\\x0D\\x0A\" (4 bytes)".
std::string fileExcerpt(const std::string& bytes, size_t shown = 40);
// Logs "WARNING <path>: <what>" unless a line about that path was logged
// before in this run. True when the line was written.
bool logFileTroubleOnce(const std::string& path, const std::string& what);

// What went wrong with which file, for a caller to log with its consequence.
struct FileProblem {
    std::string path;
    std::string why; // "is not a regular file", "No space left on device"
};
// "WARNING <path>: <why>; <consequence>", once per path and run.
bool logFileTroubleOnce(const FileProblem& problem, const std::string& consequence);
