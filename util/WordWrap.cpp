/*
 * Breaks a text into lines by taking each of its own lines apart into words and putting them
 * together again while the caller's fits accepts the result. Only the plain blank separates words,
 * so what unbreakable() has joined passes through as one word.
 */
#include "WordWrap.h"

namespace {

std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        // Leading, trailing and repeated blanks give no empty words, so wrapped lines have single
        // blanks between words.
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

void wrapLine(const std::string& line, const LineFits& fits, std::vector<std::string>& lines)
{
    std::string current;
    for (const std::string& word : wordsOf(line)) {
        const std::string longer = current.empty() ? word : current + " " + word;
        // The first word is taken without asking fits. With room for five characters, "ab cd efg"
        // gives "ab cd" and "efg".
        if (current.empty() || fits(longer)) {
            current = longer;
            continue;
        }
        lines.push_back(current);
        current = word;
    }
    if (!current.empty())
        lines.push_back(current);
}

} // namespace

std::string unbreakable(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = noBreakSpace;
    return text;
}

std::vector<std::string> wrapWords(const std::string& text, const LineFits& fits)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        wrapLine(text.substr(start, end - start), fits, lines);
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}
