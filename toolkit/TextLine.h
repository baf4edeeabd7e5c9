// How drawText breaks a text into lines, apart from any drawing: the first
// line of a text is the part before its first newline, shortened from its end
// until its pixel width fits the box. The pixel width comes from the caller
// (the drawing surface measures with the program font), so the fitting runs
// without a display. The measure must give 0 for the empty text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// One line of text and how much of the text follows it.
struct TextLine {
    std::string text;
    size_t rest = 0; // characters after the line, the break included
    bool wrapped = false; // shortened to fit the width
};

using TextWidthMeasure = std::function<int(const std::string&)>;

// The characters of text before its first newline (all of it without one).
TextLine firstLine(const std::string& text);

// Shortens line, the first line of text, until measure(line.text) is at most
// width: one character at a time, but a cut inside a word moves back to the
// last blank before it; a word without an earlier blank is broken between
// letters.
void fitLine(TextLine& line, const std::string& text, int width, const TextWidthMeasure& measure);
