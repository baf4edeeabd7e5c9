// A line-oriented text file. Every operation opens the file, does its work and
// closes it again. Lines are byte strings without their line feed; writing ends
// every line with one line feed. A file that cannot be opened reports failed and
// notOpened together; a failed write reports failed alone.
#pragma once

#include <string>
#include <vector>

class TextFile {
public:
    explicit TextFile(std::string path);
    explicit TextFile(const char* path);

    bool appendLines(const std::vector<std::string>& lines);
    bool writeLines(const std::vector<std::string>& lines);
    // Reads every line, of any length, to the end of the file; a read error
    // sets failed (the lines read so far are returned). A line keeps only the
    // bytes before its first byte 0.
    std::vector<std::string> readLines();
    // Every line followed by CR LF, or "" when nothing could be read.
    std::string readText();

    bool hasFailed() const { return failed; }
    bool wasNotOpened() const { return notOpened; }
    const std::string& getPath() const { return path; }

private:
    bool write(const std::vector<std::string>& lines, const char* mode);

    bool failed = false;
    bool notOpened = false;
    std::string path;
};
