/*
 * Turns numbers into text and back, and pads, trims, splits and encodes byte strings. The number
 * functions share decimalComma and read it at each call, so a text must be parsed under the same
 * setting that formatted it. Formatting starts from a plain snprintf text, whose digits
 * groupDigits then separates; parseNumber takes the separators out again before strtod. Arguments
 * come by value, so a function edits its own copy and the caller's string stays as it was.
 */
#include "Strings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

int decimalComma = 1;

std::string intToString(long value)
{
    return formatInt(value, '0', 0);
}

std::string formatInt(long value, char padChar, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", value);
    return padLeft(buffer, padChar, width);
}

std::string padLeft(std::string text, char padChar, int width)
{
    // The test for a positive width comes first because a negative one cast to size_t would become
    // huge. A text already longer than the width is not cut.
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), padChar);
    return text;
}

std::string padRight(std::string text, char padChar, int width)
{
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.append(static_cast<size_t>(width) - text.size(), padChar);
    return text;
}

std::string byteToHex(unsigned value)
{
    char buffer[8];
    // The remainder keeps the lowest byte, so the result has exactly two digits: 300 leaves 44 and
    // gives "2C".
    std::snprintf(buffer, sizeof buffer, "%02X", value % 256);
    return buffer;
}

std::string toUpper(std::string text)
{
    // toupper takes an unsigned char value or EOF, so a byte above 127 in a signed char must be
    // cast first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string toLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

static bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimLeft(std::string text)
{
    size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    return text.substr(start);
}

std::string trimRight(std::string text)
{
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    text.resize(end);
    return text;
}

std::string trim(std::string text)
{
    return trimRight(trimLeft(std::move(text)));
}

std::string replaceAll(std::string text, std::string find, std::string replacement)
{
    // An empty find would match at position 0 every time and the loop would not end.
    if (find.empty())
        return text;
    // Searching from the start also catches matches that a replacement creates: replacing two
    // blanks by one shrinks three blanks to two, then to one.
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find))
        text.replace(at, find.size(), replacement);
    return text;
}

std::string replaceChar(std::string text, char from, char to)
{
    // A from of 0 gives an empty find, for which replaceAll returns the text unchanged.
    std::string find = from ? std::string(1, from) : std::string();
    std::string replacement = to ? std::string(1, to) : std::string();
    return replaceAll(std::move(text), find, replacement);
}

std::vector<std::string> split(std::string text, std::string separator)
{
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty())
        return pieces;
    size_t position = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, position)) {
        pieces.push_back(text.substr(position, at - position));
        position = at + separator.size();
    }
    // A separator at the end adds no empty piece, but a leading or doubled one does: ",a,,b,"
    // split at "," gives "", "a", "", "b".
    if (position < text.size())
        pieces.push_back(text.substr(position));
    return pieces;
}

std::string formatFixed2(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string decimalSeparator()
{
    return decimalComma ? "," : ".";
}

std::string thousandsSeparator()
{
    return decimalComma ? "." : ",";
}

// Groups the digits of a plain decimal text (an optional sign, then digits)
// in threes from the right, with at most three separators.
static std::string groupDigits(const std::string& number)
{
    // The sign is set aside so that it does not count as a digit; otherwise "-123456" would get a
    // separator right after the minus.
    size_t signLength = (!number.empty() && number[0] == '-') ? 1 : 0;
    std::string digits = number.substr(signLength);
    std::string separator = thousandsSeparator();
    size_t end = digits.size();
    // Working leftwards keeps the positions still to come valid: 1234567 becomes "1234.567", then
    // "1.234.567", and stops with end at 1.
    for (int groups = 0; groups < 3 && end > 3; ++groups) {
        end -= 3;
        digits.insert(end, separator);
    }
    return number.substr(0, signLength) + digits;
}

std::string formatThousands(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return groupDigits(buffer);
}

std::string formatDecimal(double value)
{
    std::string fixed = formatFixed2(value);
    size_t dot = fixed.find('.');
    // Infinity and NaN print without a dot.
    if (dot == std::string::npos)
        return groupDigits(fixed);
    return groupDigits(fixed.substr(0, dot)) + decimalSeparator() + fixed.substr(dot + 1);
}

double parseNumber(std::string text)
{
    // Separators must go before the decimal comma becomes a dot, or that dot would be removed too:
    // "1.234,50" becomes "1234,50", then "1234.50".
    text = replaceAll(text, thousandsSeparator(), "");
    if (decimalComma)
        text = replaceAll(text, ",", ".");
    return std::strtod(text.c_str(), nullptr);
}

std::string urlEncode(std::string text)
{
    std::string encoded;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else
            encoded += "%" + byteToHex(byte);
    }
    return encoded;
}

static int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "%" that is not followed by two hexadecimal digits is copied as it stands.
std::string urlDecode(std::string text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the end is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                int value = high * 16 + low;
                // "%00" is dropped, so no escape puts a byte 0 into the result.
                if (value != 0)
                    decoded += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}
