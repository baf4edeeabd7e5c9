// Text laid out by words: lines break only at blanks, never inside a word,
// and never at a no-break space, which joins what belongs together (a seat's
// name and its points: "PC 3 56" stays on one line). How wide a line may be
// is the caller's question (fits), so the layout follows whatever font draws
// it and runs without a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The no-break space of Latin-1, the program's character set; fonts draw it
// as a blank.
constexpr char noBreakSpace = '\xA0';

// The text with each blank turned into a no-break space.
std::string unbreakable(std::string text);

using LineFits = std::function<bool(const std::string& line)>;

// The lines of the text: its own line feeds end lines, and each of its lines
// is broken at blanks into the longest runs of words that fit (the blank at
// a break is dropped). A word that does not fit even alone stands on a line
// of its own. An empty text gives no line.
std::vector<std::string> wrapWords(const std::string& text, const LineFits& fits);

// The lines joined by line feeds.
std::string joinLines(const std::vector<std::string>& lines);
