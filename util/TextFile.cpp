#include "TextFile.h"

#include <cstdio>

TextFile::TextFile(std::string path)
    : path(std::move(path))
{
}

TextFile::TextFile(const char* path)
    : path(path ? path : "")
{
}

bool TextFile::write(const std::vector<std::string>& lines, const char* mode)
{
    failed = false;
    notOpened = false;
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file) {
        failed = true;
        notOpened = true;
        return false;
    }
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()
            || std::fputc('\n', file) == EOF || std::fflush(file) != 0) {
            failed = true;
            break;
        }
    }
    if (std::fclose(file) != 0)
        failed = true;
    return !failed;
}

bool TextFile::appendLines(const std::vector<std::string>& lines)
{
    return write(lines, "a");
}

bool TextFile::writeLines(const std::vector<std::string>& lines)
{
    return write(lines, "w");
}

std::vector<std::string> TextFile::readLines()
{
    failed = false;
    notOpened = false;
    std::vector<std::string> lines;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        failed = true;
        notOpened = true;
        return lines;
    }
    // Lines of any length: a writer that rewrites the file from what was read
    // must get every line back, or it would drop the lines behind a long one.
    std::string line;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\n') {
            lines.emplace_back(line.c_str());
            line.clear();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty())
        lines.emplace_back(line.c_str());
    // A read error leaves the lines incomplete; the caller must not write them
    // back as if they were the whole file.
    if (std::ferror(file))
        failed = true;
    std::fclose(file);
    return lines;
}

std::string TextFile::readText()
{
    std::vector<std::string> lines = readLines();
    std::string text;
    if (failed)
        return text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
