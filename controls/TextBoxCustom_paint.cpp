// Drawing the text box: the background and frame, and the cell renderer that
// lays the edit buffer out on the grid and repaints the cells whose character
// or colours changed. The renderer also enforces the grid's end: a character
// that would fall below the last row is taken back.
#include "TextBoxCustom.h"

#include "toolkit/DrawingSurface.h"
#include "toolkit/Form.h"
#include "util/Process.h"

#include <algorithm>

namespace {

const int carriageReturn = 13;
const int lineFeed = 10;
const int white = 0xFFFFFF;
const int black = 0x000000;

} // namespace

void TextBoxCustom::paint()
{
    if (!created)
        return;
    if (cellWidth <= 0 || cellHeight <= 0) {
        measureCells();
        computeGrid();
        makeCells();
    }
    raiseHeight();
    DrawingSurface surface(findOwningForm());
    if (!surface.isReady())
        return;
    Point at = windowPosition();
    surface.fillRectangle(at.x, at.y, width, height, 0, 0, cellBackground());
    if (sunkenFrame)
        drawFrame(surface, at);
    drawCellsOn(surface, at, true, cursor);
}

void TextBoxCustom::drawFrame(DrawingSurface& surface, Point at)
{
    int left = at.x, top = at.y, right = at.x + width - 1, bottom = at.y + height - 1;
    surface.drawLineSolid(left, top, right, top, white);
    surface.drawLineSolid(left, bottom, left, top, white);
    surface.drawLineSolid(right, top, right, bottom, black);
    surface.drawLineSolid(left, bottom, right, bottom, black);
    surface.drawLineSolid(left + 1, top + 1, right - 1, top + 1, black);
    surface.drawLineSolid(left + 1, bottom - 1, left + 1, top + 1, black);
    surface.drawLineSolid(right - 1, top + 1, right - 1, bottom - 1, white);
    surface.drawLineSolid(left + 1, bottom - 1, right - 1, bottom - 1, white);
}

void TextBoxCustom::drawCells(bool full, int fromIndex)
{
    if (!created || cells.empty())
        return;
    DrawingSurface surface(findOwningForm());
    if (surface.isReady())
        drawCellsOn(surface, windowPosition(), full, fromIndex);
}

bool TextBoxCustom::isCaretAt(int index) const
{
    return enabled && focused && !readOnly && index == cursor;
}

int TextBoxCustom::cellAlign() const
{
    if (multiLine)
        return 0;
    if (alignCenter)
        return 2;
    return alignRight ? 1 : 0;
}

void TextBoxCustom::drawCellsOn(DrawingSurface& surface, Point at, bool full, int fromIndex)
{
    if (cells.empty())
        return;
    int usableWidth = width - 6, usableHeight = height - 6;
    int start = std::max(fromIndex - 1, 0);
    if (dateMask && (fromIndex == 3 || fromIndex == 6))
        start = fromIndex - 2;
    if (full)
        start = 0;
    int col = 0, row = 0;
    for (int i = 0; i <= maxLength; ++i) {
        int ch = static_cast<unsigned char>(editBuffer[static_cast<size_t>(i)]);
        if (ch == carriageReturn && !password) {
            endRowAt(surface, at, col, row, i);
            col = 0;
            ++row;
            continue;
        }
        if (col * cellWidth > usableWidth - cellWidth) {
            col = 0;
            ++row;
        }
        if ((row + 1) * cellHeight > usableHeight) {
            refuseOverflow(i, start);
            return;
        }
        if (col + row * columns >= rows * columns)
            return;
        // The cache has at most maxCells cells: a larger box ends its grid
        // there, as it ends at the last row.
        if (col + row * columns >= static_cast<int>(cells.size())) {
            refuseOverflow(i, start);
            return;
        }
        if (i >= start)
            drawCell(surface, at, col, row, i, full);
        ++col;
    }
}

// A carriage return ends its row: the rest of the row is cleared and cached
// as showing the line break; the caret on it is drawn in its first cell.
void TextBoxCustom::endRowAt(DrawingSurface& surface, Point at, int col, int row, int index)
{
    int usableWidth = width - 6;
    int b = cellBackground();
    int left = at.x + 3 + col * cellWidth;
    int top = at.y + 2 + row * cellHeight + 1;
    if (col * cellWidth < usableWidth - cellWidth) {
        if ((row + 1) * cellHeight < height)
            surface.fillRectangle(
                left, top, usableWidth - col * cellWidth, cellHeight + 1, 0, 0, b);
        for (int c = col; c < columns; ++c) {
            size_t k = static_cast<size_t>(c + row * columns);
            if (k < cells.size())
                cells[k] = TextCell { carriageReturn, textColor, b, index };
        }
    }
    if (isCaretAt(index))
        surface.drawText(
            left, top, cellWidth, cellHeight, " ", textColor, caretColor, &getFont(), 0);
}

void TextBoxCustom::drawCell(
    DrawingSurface& surface, Point at, int col, int row, int index, bool full)
{
    int ch = static_cast<unsigned char>(editBuffer[static_cast<size_t>(index)]);
    if (ch == lineFeed)
        ch = ' ';
    // A NUL is the end of the buffer, not a character of the password.
    if (password && ch != ' ' && ch != 0)
        ch = '*';
    int colour = enabled ? textColor : disabledTextColor;
    int background = isCaretAt(index) ? caretColor : cellBackground();
    TextCell& cell = cells[static_cast<size_t>(col + row * columns)];
    cell.index = index;
    if (!full && cell.fg == colour && cell.bg == background && cell.ch == ch)
        return;
    std::string shown = ch ? std::string(1, static_cast<char>(ch)) : std::string();
    surface.drawText(at.x + 3 + col * cellWidth, at.y + 2 + row * cellHeight + 1, cellWidth,
        cellHeight, shown, colour, background, &getFont(), cellAlign());
    cell.fg = colour;
    cell.bg = background;
    cell.ch = ch;
}

// The text ran past the last row. What lies there is dropped; when it is the
// character just typed, the cursor steps back onto it, the count of entered
// characters follows, and the beep tells the user.
void TextBoxCustom::refuseOverflow(int index, int start)
{
    editBuffer[static_cast<size_t>(index)] = index < maxLength ? ' ' : '\0';
    if (index != start)
        return;
    --cursor;
    textLength = std::max(textLength - 1, 0);
    playBeep();
}

// Whether the first count characters of text find a cell, laid out as the
// renderer does: a carriage return starts a new row, a character past the
// right edge wraps, and no character may go past maxLength, below the last
// row or beyond the grid's cells (at most maxCells of them).
bool TextBoxCustom::fits(const std::string& text, int count) const
{
    int usableWidth = width - 6, usableHeight = height - 6;
    int col = 0, row = 0;
    for (int i = 0; i < count; ++i) {
        if (i >= maxLength || (row + 1) * cellHeight > usableHeight)
            return false;
        char ch = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : ' ';
        if (ch == carriageReturn) {
            col = 0;
            ++row;
            continue;
        }
        if (col * cellWidth > usableWidth - cellWidth) {
            col = 0;
            ++row;
        }
        int cell = col + row * columns;
        if ((row + 1) * cellHeight > usableHeight || cell >= rows * columns
            || cell >= static_cast<int>(cells.size()))
            return false;
        ++col;
    }
    return true;
}
