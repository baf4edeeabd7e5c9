/*
 * Reads and writes whole files as lists of lines, leaving the file access to the functions of
 * SafeFile.h. Each operation first clears what the last one left, then turns its outcome into
 * failed, notOpened and problem, so a caller must look at these before starting another.
 */
#include "TextFile.h"

TextFile::TextFile(std::string path)
    : path(std::move(path))
{
}

// A null path becomes an empty one, because a std::string must not be built from null.
TextFile::TextFile(const char* path)
    : path(path ? path : "")
{
}

void TextFile::clearState()
{
    failed = false;
    notOpened = false;
    readOutcome = FileRead::Read;
    problem.clear();
    content.clear();
}

static std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

bool TextFile::appendLines(const std::vector<std::string>& lines)
{
    clearState();
    const FileWrite result = appendBytes(path, joinedLines(lines), problem);
    failed = result != FileWrite::Written;
    notOpened = result == FileWrite::Refused || result == FileWrite::NotCreated;
    return !failed;
}

bool TextFile::writeLines(const std::vector<std::string>& lines)
{
    clearState();
    const FileWrite result = writeFileAtomically(path, joinedLines(lines), problem);
    failed = result != FileWrite::Written;
    notOpened = result == FileWrite::Refused || result == FileWrite::NotCreated;
    return !failed;
}

std::vector<std::string> TextFile::readLines()
{
    clearState();
    std::vector<std::string> lines;
    readOutcome = readFileBounded(path, sizeLimit, content);
    if (readOutcome != FileRead::Read) {
        failed = true;
        notOpened = readOutcome == FileRead::Missing;
        problem = describeFileRead(readOutcome, sizeLimit);
        return lines;
    }
    size_t start = 0;
    // A line feed at the very end starts no further line, while one in the middle may leave an
    // empty line: "a\n\nb\n" gives "a", "", "b".
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        // c_str() ends the line at its first byte 0.
        lines.emplace_back(content.substr(start, end - start).c_str());
        start = end + 1;
    }
    return lines;
}

std::string TextFile::readText()
{
    std::vector<std::string> lines = readLines();
    std::string text;
    // An empty file gives "" as well; hasFailed() tells the two apart.
    if (failed)
        return text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
