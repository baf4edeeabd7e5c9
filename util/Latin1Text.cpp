/*
 * Converts text between Latin-1 and UTF-8 one character at a time. utf8ToLatin1 relies on
 * utf8Length to tell real multi-byte characters from stray bytes, which it keeps. Whatever
 * latin1ToUtf8 produces, utf8ToLatin1 turns back into the same bytes.
 */
#include "Latin1Text.h"

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at text[at] (2 to 4), or 0
// when the bytes there are not one (overlong forms and surrogates included).
size_t utf8Length(const std::string& text, size_t at, unsigned long& code)
{
    const unsigned char first = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned long minimum = 0;
    // 0xC0 and 0xC1 could begin only overlong forms, and bytes above 0xF4 only codes past
    // 0x10FFFF, so neither is accepted as a first byte.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next))
            return 0;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // E0 80 80, for example, decodes to 0, below the minimum of 0x800, and is refused as overlong.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string latin1ToUtf8(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (byte < 0x80) {
            result += character;
        } else {
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

std::string utf8ToLatin1(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned long code = 0;
        const size_t length = static_cast<unsigned char>(text[at]) < 0x80
            ? 0
            : utf8Length(text, at, code);
        // ASCII and malformed bytes both advance by one, so decoding resumes at the very next
        // byte.
        if (length == 0) {
            result += text[at++];
            continue;
        }
        result += code <= 0xFF ? static_cast<char>(code) : '?';
        at += length;
    }
    return result;
}
