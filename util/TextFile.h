// A line-oriented text file. Every operation opens the file, does its work and
// closes it again. Lines are byte strings without their line feed; writing ends
// every line with one line feed.
//
// The file is kept whole or absent (SafeFile.h): writeLines replaces it through
// a new file renamed over the old one, appendLines appends, and neither ever
// writes through a symbolic link or into anything but a regular file of this
// user. readLines reads only a regular file, not through a link, of at most
// the size limit.
//
// A file that could not be opened or replaced reports failed and notOpened
// together (a missing file when reading; a refused target or no new file
// beside it when writing); a failed write, or a file that is there but cannot
// be read as one (a link, a FIFO, a directory, a file beyond the limit, a read
// error), reports failed alone. getProblem() then has a short text for a log
// line.
#pragma once

#include "SafeFile.h"

#include <cstddef>
#include <string>
#include <vector>

class TextFile {
public:
    explicit TextFile(std::string path);
    explicit TextFile(const char* path);

    bool appendLines(const std::vector<std::string>& lines);
    bool writeLines(const std::vector<std::string>& lines);
    // Reads every line, of any length, to the end of the file (nothing when
    // it fails). A line keeps only the bytes before its first byte 0.
    std::vector<std::string> readLines();
    // Every line followed by CR LF, or "" when nothing could be read.
    std::string readText();

    // The most readLines reads; a larger file is not read.
    void setSizeLimit(size_t bytes) { sizeLimit = bytes; }
    static constexpr size_t defaultSizeLimit = 1024 * 1024;

    bool hasFailed() const { return failed; }
    bool wasNotOpened() const { return notOpened; }
    // What the last read found (FileRead::Read after a write).
    FileRead getReadOutcome() const { return readOutcome; }
    // Why the last operation failed; "" when it did not.
    const std::string& getProblem() const { return problem; }
    // The bytes the last successful read found, for an excerpt in a log line.
    const std::string& getContent() const { return content; }
    const std::string& getPath() const { return path; }

private:
    void clearState();

    bool failed = false;
    bool notOpened = false;
    FileRead readOutcome = FileRead::Read;
    size_t sizeLimit = defaultSizeLimit;
    std::string problem;
    std::string content;
    std::string path;
};
