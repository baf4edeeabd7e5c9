// TextFile::readLines on arbitrary file contents: every line is at most 255
// bytes and holds neither a line feed nor a byte 0, the lines together are
// no longer than the file, and readText gives the same lines with CR LF.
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
        require(line.size() <= TextFile::maxLineLength, "a line is at most 255 bytes");
        require(line.find('\n') == std::string::npos, "a line holds no line feed");
        require(line.find('\0') == std::string::npos, "a line holds no byte 0");
        total += line.size() + 1;
        text += line + "\r\n";
    }
    require(total <= size + 1, "the lines are no longer than the file");
    require(file.readText() == text, "readText joins the lines with CR LF");
    return 0;
}
