// drawText's line fitting on arbitrary texts and widths, line after line as
// drawText goes on with the trimmed remainder. The measure gives every byte
// a width of 1 to 8 pixels, as a proportional font would. Each fitted line is
// the start of its text, ends before the first line feed, fits the width (or
// is empty), and accounts with its rest for the whole text.
#include "FuzzSupport.h"
#include "toolkit/TextLine.h"
#include "util/Strings.h"

static int byteWidths(const std::string& text)
{
    int width = 0;
    for (unsigned char c : text)
        width += 1 + c % 8;
    return width;
}

static void checkLine(const TextLine& line, const std::string& text, int width)
{
    require(text.compare(0, line.text.size(), line.text) == 0, "the line starts the text");
    require(line.text.size() + line.rest == text.size(), "line and rest make the text");
    require(line.text.find('\n') == std::string::npos, "the line holds no line feed");
    require(byteWidths(line.text) <= width, "the line fits the width");
    size_t unfitted = text.find('\n');
    if (unfitted == std::string::npos)
        unfitted = text.size();
    require(line.wrapped == (line.text.size() < unfitted), "wrapped says whether it was shortened");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = 1 + data[0]; // 1 to 256 pixels
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int lines = 0; lines < 200 && !text.empty(); ++lines) {
        TextLine line = firstLine(text);
        fitLine(line, text, width, byteWidths);
        checkLine(line, text, width);
        if (line.rest == 0)
            break;
        // A first character wider than the box leaves an empty line and the
        // same text: drawText then repeats it until its height runs out.
        std::string remainder = trim(text.substr(line.text.size()));
        if (remainder == text)
            break;
        text = remainder;
    }
    return 0;
}
