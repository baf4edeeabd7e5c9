// Byte-string helpers used across the program: number texts, padding, case,
// trimming, replacing, splitting and the program's number style (decimal comma,
// dot as thousands separator). Characters are single bytes in the POSIX locale.
#pragma once

#include <string>
#include <vector>

// Non-zero: "," is the decimal separator and "." the thousands separator.
extern int decimalComma;

std::string intToString(long value);
std::string formatInt(long value, char padChar, int width);
std::string padLeft(std::string text, char padChar, int width);
std::string padRight(std::string text, char padChar, int width);
std::string byteToHex(unsigned value);
std::string toUpper(std::string text);
std::string toLower(std::string text);
std::string trim(std::string text);
std::string trimLeft(std::string text);
std::string trimRight(std::string text);
// Replaces every occurrence, searching again from the start after each
// replacement. find must not be empty and replacement must not contain find.
std::string replaceAll(std::string text, std::string find, std::string replacement);
// A character 0 stands for the empty string, so replaceChar(t, c, 0) deletes c.
std::string replaceChar(std::string text, char from, char to);
std::vector<std::string> split(std::string text, std::string separator);
std::string formatFixed2(double value);
std::string formatThousands(long long value);
std::string formatDecimal(double value);
double parseNumber(std::string text);
std::string decimalSeparator();
std::string thousandsSeparator();
std::string urlEncode(std::string text);
std::string urlDecode(std::string text);
