// The program's texts are ISO 8859-1 (Latin-1), the character set of the core
// fonts it draws with and of the catalogue it asks gettext for; the files a
// player keeps (the ranking) hold UTF-8. These two conversions sit between.
#pragma once

#include <string>

// Every byte of Latin-1 text as its UTF-8 character: ASCII stays as it is,
// 0x80 to 0xFF become two bytes.
std::string latin1ToUtf8(const std::string& text);

// UTF-8 text in Latin-1: a character up to U+00FF becomes its byte, one
// beyond becomes '?'. A byte that does not begin a well-formed UTF-8
// character is taken as Latin-1 already and kept, so a file written in
// Latin-1 reads as it was written.
std::string utf8ToLatin1(const std::string& text);
