/*
 * Splits off a text's first line and shortens it, counting in rest what is left over.
 */
#include "TextLine.h"

#include <cctype>

TextLine firstLine(const std::string& text)
{
    TextLine line;
    size_t newline = text.find('\n');
    line.text = text.substr(0, newline);
    line.rest = newline == std::string::npos ? 0 : text.size() - newline;
    return line;
}

void fitLine(TextLine& line, const std::string& text, int width, const TextWidthMeasure& measure)
{
    size_t length = text.size();
    while (measure(line.text) > width) {
        ++line.rest;
        size_t cut = length - line.rest;
        if (std::isalpha(static_cast<unsigned char>(text[cut]))) {
            size_t blank = cut == 0 ? std::string::npos : text.rfind(' ', cut - 1);
            // The blank itself goes into rest: in "ab cd" the first cut falls on d, the blank is
            // at 2, so rest becomes 3 and the line "ab".
            if (blank != std::string::npos)
                line.rest = length - blank;
        }
        line.text = text.substr(0, length - line.rest);
        line.wrapped = true;
    }
}
