// TextFile::readLines on arbitrary file contents: every line feed ends one
// line, whatever the lengths, no line holds a line feed or a byte 0, the
// lines together are no longer than the file, and readText gives the same
// lines with CR LF.
#include "FuzzSupport.h"
#include "util/TextFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterScratchDirectory();
    writeInputFile("input.txt", data, size);
    TextFile file("input.txt");
    std::vector<std::string> lines = file.readLines();
    require(!file.hasFailed(), "an existing file reads without failure");
    size_t total = 0;
    std::string text;
    for (const std::string& line : lines) {
        require(line.find('\n') == std::string::npos, "a line holds no line feed");
        require(line.find('\0') == std::string::npos, "a line holds no byte 0");
        total += line.size() + 1;
        text += line + "\r\n";
    }
    require(total <= size + 1, "the lines are no longer than the file");
    size_t lineFeeds = 0;
    for (size_t i = 0; i < size; ++i)
        lineFeeds += data[i] == '\n' ? 1 : 0;
    size_t expected = lineFeeds + (size > 0 && data[size - 1] != '\n' ? 1 : 0);
    require(lines.size() == expected, "every line is read, however long");
    require(file.readText() == text, "readText joins the lines with CR LF");
    return 0;
}
