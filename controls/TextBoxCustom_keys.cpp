// Typing and keys of the text box: the characters it stores, the editing
// characters (Delete, Backspace, carriage return) and the arrow keys. Every
// refused input plays the beep and leaves the text as it was.
#include "TextBoxCustom.h"

#include "util/Process.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstring>

namespace {

const int deleteCharacter = 127;
const int carriageReturn = 13;

bool isDateSeparatorStop(int index)
{
    return index == 3 || index == 6;
}

// The date text without its separators, with "/" after the day and the month.
std::string formatDate(std::string text)
{
    text = trimRight(replaceAll(text, "/", ""));
    if (text.size() > 1)
        text.insert(2, "/");
    if (text.size() > 4)
        text.insert(5, "/");
    return text;
}

// text padded with blanks so that it reaches index.
std::string paddedTo(std::string text, int index)
{
    if (static_cast<int>(text.size()) < index)
        text.resize(static_cast<size_t>(index), ' ');
    return text;
}

} // namespace

// The buffer's text for editing: like getCaption, but only blanks are taken
// off its end, so a line break typed last stays in the text.
std::string TextBoxCustom::editedText()
{
    if (!created)
        return caption;
    std::string text(editBuffer.data(), strnlen(editBuffer.data(), editBuffer.size()));
    size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

// A box that is not created has no edit buffer to type into (Tab can reach
// a box that was never shown); it takes no characters, as a disabled one.
bool TextBoxCustom::keyPress(int character)
{
    if (!enabled || readOnly || !created)
        return false;
    if (onKeyPress && !onKeyPress(this, character))
        return false;
    // A Latin-1 character: 128 to 159 are control characters, 160 to 255
    // printable ones the fonts show.
    int ch = character & 0xFF;
    if (ch == deleteCharacter)
        deleteAtCursor();
    else if (ch == characterBackSpace)
        backspace();
    else if (ch == carriageReturn && multiLine && cursor < maxLength)
        insertCharacter(ch);
    else if (ch == carriageReturn || ch == characterEscape)
        return true;
    else if (ch < 32 || (ch >= 128 && ch < 160))
        playBeep();
    else if (acceptsPrintable(ch))
        storeCharacter(ch);
    return true;
}

bool TextBoxCustom::acceptsPrintable(int character)
{
    bool allowed = !digitsOnly || (character >= '0' && character <= '9');
    if (digitsOnly && character == '.' && allowDecimalPoint
        && getCaption().find('.') == std::string::npos)
        allowed = true;
    if (!allowed || cursor >= maxLength) {
        playBeep();
        return false;
    }
    return true;
}

void TextBoxCustom::storeCharacter(int character)
{
    if (multiLine) {
        insertCharacter(character);
        return;
    }
    editBuffer[static_cast<size_t>(cursor++)] = static_cast<char>(character);
    if (dateMask && (cursor == 2 || cursor == 5) && cursor < maxLength) {
        editBuffer[static_cast<size_t>(cursor++)] = '/';
        ++textLength;
    }
    ++textLength;
    redrawText(false);
}

// Multi-line typing inserts at the cursor and moves the rest on, as long as
// the text entered still finds its cells.
void TextBoxCustom::insertCharacter(int character)
{
    std::string old = editedText();
    std::string text = paddedTo(old, cursor);
    text.insert(static_cast<size_t>(cursor), 1, static_cast<char>(character));
    if (!fits(text, textLength + 1)) {
        caption = old;
        playBeep();
        return;
    }
    int next = cursor + 1;
    caption = text;
    rebuildBuffer();
    cursor = next;
    ++textLength;
    redrawText(false);
}

// Insert mode pulls the rest of the text back; otherwise the character at the
// cursor becomes a blank. The buffer's closing NUL is never overwritten.
void TextBoxCustom::deleteAtCursor()
{
    if (insertMode) {
        std::string text = paddedTo(editedText(), cursor);
        int kept = cursor;
        if (cursor < static_cast<int>(text.size())) {
            text.erase(static_cast<size_t>(cursor), 1);
            textLength = std::max(textLength - 1, 0);
        }
        caption = text;
        rebuildBuffer();
        cursor = kept;
    } else if (cursor < maxLength) {
        editBuffer[static_cast<size_t>(cursor)] = ' ';
    }
    redrawText(false);
}

// Backspace removes the character before the cursor; in a date box the
// separator goes with the digit before it and the date is laid out again.
void TextBoxCustom::backspace()
{
    if (cursor == 0) {
        playBeep();
        return;
    }
    std::string text = paddedTo(editedText(), cursor);
    int removed = dateMask && isDateSeparatorStop(cursor) ? 2 : 1;
    int next = cursor - removed;
    text = text.substr(0, static_cast<size_t>(next)) + text.substr(static_cast<size_t>(cursor));
    if (dateMask)
        text = formatDate(text);
    caption = text;
    rebuildBuffer();
    textLength = std::max(textLength - removed, 0);
    cursor = next;
    redrawText(false);
}

void TextBoxCustom::keyDown(Keysym keysym)
{
    Control::keyDown(keysym);
    if (keysym == keysymLeft)
        moveLeft();
    else if (keysym == keysymRight)
        moveRight();
    else if (keysym == keysymUp && multiLine)
        moveUp();
    else if (keysym == keysymDown && multiLine)
        moveDown();
}

void TextBoxCustom::moveLeft()
{
    // In a date box the cursor steps over the separator before it.
    if (dateMask && isDateSeparatorStop(cursor))
        cursor -= 2;
    else
        cursor = std::max(cursor - 1, 0);
    redrawText(false);
}

void TextBoxCustom::moveRight()
{
    if (cursor >= textLength) {
        playBeep();
        return;
    }
    cursor = std::min(cursor + 1, maxLength);
    if (dateMask && (cursor == 2 || cursor == 5))
        ++cursor;
    redrawText(false);
}

// The cell that shows the buffer index, or -1.
int TextBoxCustom::cellShowing(int index) const
{
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k].index == index)
            return static_cast<int>(k);
    return -1;
}

void TextBoxCustom::moveUp()
{
    int k = cellShowing(cursor);
    if (k < 0 || k < columns) {
        playBeep();
        return;
    }
    cursor = cells[static_cast<size_t>(k - columns)].index;
    drawCells(false, cursor);
}

void TextBoxCustom::moveDown()
{
    int k = cellShowing(cursor);
    size_t below = static_cast<size_t>(k + columns);
    if (k < 0 || k / std::max(columns, 1) >= rows - 1 || below >= cells.size()
        || cells[below].index >= textLength) {
        playBeep();
        return;
    }
    int old = cursor;
    cursor = cells[below].index;
    drawCells(false, old);
}
