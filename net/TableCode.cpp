#include "TableCode.h"

#include <sys/random.h>

namespace {

// 24 characters, read out loud without being mistaken for one another.
const char alphabet[] = "ACDEFGHJKMNPQRTUVWXY3479";
const unsigned alphabetSize = sizeof alphabet - 1;

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string makeTableCode()
{
    std::string code;
    // Bytes at or above the largest multiple of the alphabet's size are
    // drawn again, so every character is equally likely.
    const unsigned limit = 256 - 256 % alphabetSize;
    for (int round = 0; round < 16 && code.size() < tableCodeLength; ++round) {
        unsigned char bytes[32];
        if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
            return "";
        for (unsigned char byte : bytes)
            if (byte < limit && code.size() < tableCodeLength)
                code += alphabet[byte % alphabetSize];
    }
    return code.size() == tableCodeLength ? code : "";
}

bool isAcceptableTableCode(const std::string& code)
{
    if (code.size() < tableCodeLength || code.size() > 32)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool tableCodesMatch(const std::string& given, const std::string& expected)
{
    if (expected.empty())
        return false;
    // Every byte of the given code is looked at against the expected one
    // (cycled), so the time tells neither where they differ nor how much.
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(upper(given[i]) ^ upper(expected[i % expected.size()]));
    return difference == 0;
}
