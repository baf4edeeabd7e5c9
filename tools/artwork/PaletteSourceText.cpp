/*
 * Parses by searching for fixed prefixes; the name found in the first declaration builds the later
 * ones, so width, height and array must share it.
 */
#include "PaletteSourceText.h"

#include <cstdlib>

static bool readNumberAfter(const std::string& text, const std::string& prefix, int& value)
{
    size_t at = text.find(prefix);
    if (at == std::string::npos)
        return false;
    value = std::atoi(text.c_str() + at + prefix.size());
    return true;
}

static bool readHexBytes(const std::string& text, size_t from, std::vector<unsigned char>& bytes)
{
    size_t end = text.find("};", from);
    if (end == std::string::npos)
        return false;
    // When no "0x" is left, find gives npos, the largest size_t, which also ends the loop.
    for (size_t at = text.find("0x", from); at < end; at = text.find("0x", at + 2)) {
        // Each byte, the last included, needs two characters and a comma: "0x07," passes, "0x7,"
        // fails.
        if (at + 4 > end || text[at + 4] != ',')
            return false;
        bytes.push_back((unsigned char)std::strtoul(text.substr(at + 2, 2).c_str(), nullptr, 16));
    }
    return true;
}

bool parsePaletteSource(const std::string& text, PaletteSource& source)
{
    size_t nameStart = text.find("int w");
    size_t nameEnd = text.find(" = ", nameStart);
    if (nameStart != 0 || nameEnd == std::string::npos)
        return false;
    // Skips the five characters of "int w": "int wcard00 = 63;" gives "card00".
    source.name = text.substr(5, nameEnd - 5);
    if (!readNumberAfter(text, "int w" + source.name + " = ", source.width)
        || !readNumberAfter(text, "int h" + source.name + " = ", source.height))
        return false;
    size_t array = text.find("char img" + source.name + "[] = {\n");
    if (array == std::string::npos)
        return false;
    // Drops bytes from an earlier parse, since readHexBytes only appends.
    source.bytes.clear();
    return readHexBytes(text, array, source.bytes);
}
