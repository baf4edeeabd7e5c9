// Construction, options, the edit buffer, the grid geometry, focus and the
// mouse. Drawing is in TextBoxCustom_paint.cpp, typing and keys in
// TextBoxCustom_keys.cpp.
#include "TextBoxCustom.h"

#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstring>

TextBoxCustom::TextBoxCustom(GUIElement* parentElement, const std::string& text)
    : Control(parentElement)
{
    kind = textBoxKind;
    width = 80;
    height = 30;
    backColor = 0xFFFFFF;
    autoRepaint = true;
    caption = trimRight(text);
    textLength = static_cast<int>(caption.size());
    measureCells();
}

// The cell size comes from the program font, which only a surface on a form
// with a window can measure (the window exists already while the form's load
// notification runs); a box built before that measures again in create, or
// at the latest in its first paint.
void TextBoxCustom::measureCells()
{
    Form* form = findOwningForm();
    if (!form || form->getWindow() == 0)
        return;
    DrawingSurface surface(form);
    if (!surface.isReady())
        return;
    cellHeight = surface.lineHeight() + 4;
    cellWidth = surface.charWidthM() + 2;
}

void TextBoxCustom::raiseHeight()
{
    height = std::max(height, cellHeight + 6);
}

void TextBoxCustom::computeGrid()
{
    raiseHeight();
    columns = cellWidth > 0 ? std::max(0, (width - 6) / cellWidth) : 0;
    rows = cellHeight > 0 ? std::max(0, (height - 6) / cellHeight) : 0;
}

void TextBoxCustom::makeCells()
{
    int count = std::min(columns * rows + 1, maxCells);
    TextCell fresh;
    fresh.ch = ' ';
    fresh.index = maxLength;
    fresh.fg = enabled ? textColor : disabledTextColor;
    fresh.bg = cellBackground();
    cells.assign(static_cast<size_t>(count), fresh);
}

int TextBoxCustom::cellBackground() const
{
    return enabled ? static_cast<int>(backColor) : disabledBackColor;
}

void TextBoxCustom::reallocateBuffer()
{
    editBuffer.assign(static_cast<size_t>(maxLength) + 1, ' ');
    editBuffer[static_cast<size_t>(maxLength)] = '\0';
}

// Fills the buffer from the caption: the caption's first maxLength characters
// (a single-line box stops at a line feed), then blanks; the cursor goes to
// the end of the copied text.
void TextBoxCustom::rebuildBuffer()
{
    std::string text = caption;
    if (!multiLine) {
        size_t lineFeed = text.find('\n');
        if (lineFeed != std::string::npos)
            text.resize(lineFeed);
    }
    reallocateBuffer();
    size_t n = std::min(text.size(), static_cast<size_t>(maxLength));
    std::copy(text.begin(), text.begin() + static_cast<long>(n), editBuffer.begin());
    cursor = static_cast<int>(n);
}

std::string TextBoxCustom::bufferText() const
{
    if (editBuffer.empty())
        return caption;
    return trimRight(std::string(editBuffer.data(), strnlen(editBuffer.data(), editBuffer.size())));
}

void TextBoxCustom::create()
{
    assignId();
    if (cellWidth <= 0 || cellHeight <= 0)
        measureCells();
    computeGrid();
    makeCells();
    rebuildBuffer();
    created = true;
    visible = true;
}

void TextBoxCustom::setSize(int newWidth, int newHeight)
{
    int lowest = std::max(getFont().getPointSize() + 10, cellHeight + 6);
    Control::setSize(newWidth, std::max(newHeight, lowest));
}

void TextBoxCustom::hide()
{
    if (created)
        caption = bufferText();
    Control::hide();
}

void TextBoxCustom::setCaption(const std::string& text)
{
    caption = text;
    textLength = static_cast<int>(caption.size());
    if (created) {
        rebuildBuffer();
        paint();
    }
}

std::string TextBoxCustom::getCaption()
{
    if (created)
        caption = bufferText();
    return caption;
}

void TextBoxCustom::repaintWhenCreated()
{
    if (created)
        paint();
}

void TextBoxCustom::setMaxLength(int length)
{
    if (!created && length >= 0)
        maxLength = length;
}

void TextBoxCustom::setMultiLine(bool value)
{
    multiLine = value;
    repaintWhenCreated();
}

void TextBoxCustom::setReadOnly(bool value)
{
    readOnly = value;
    repaintWhenCreated();
}

void TextBoxCustom::setDigitsOnly(bool value)
{
    digitsOnly = value;
    repaintWhenCreated();
}

void TextBoxCustom::setAllowDecimalPoint(bool value)
{
    allowDecimalPoint = value;
    repaintWhenCreated();
}

void TextBoxCustom::setPassword(bool value)
{
    password = value;
    repaintWhenCreated();
}

// A created box gets a buffer of the new capacity, so the date mask's ten
// characters always fit the buffer they are written to.
void TextBoxCustom::setDateMode(bool value)
{
    dateMask = value;
    digitsOnly = value;
    if (value) {
        insertMode = false;
        if (maxLength != 10) {
            std::string text = getCaption();
            maxLength = 10;
            if (created) {
                caption = text;
                rebuildBuffer();
                makeCells();
            }
        }
    }
    repaintWhenCreated();
}

void TextBoxCustom::setInsertMode(bool value)
{
    insertMode = value;
    if (value) {
        multiLine = true;
        dateMask = false;
    }
}

void TextBoxCustom::setRightAligned(bool value)
{
    alignRight = value;
    if (value)
        alignCenter = false;
    repaintWhenCreated();
}

void TextBoxCustom::setCentered(bool value)
{
    alignCenter = value;
    if (value)
        alignRight = false;
    repaintWhenCreated();
}

void TextBoxCustom::setLeftAligned(bool value)
{
    if (value) {
        alignRight = false;
        alignCenter = false;
    }
    repaintWhenCreated();
}

void TextBoxCustom::setStyleFlagA(bool value)
{
    styleFlagA = value;
    if (value)
        styleFlagB = false;
    repaintWhenCreated();
}

void TextBoxCustom::setStyleFlagB(bool value)
{
    styleFlagB = value;
    if (value)
        styleFlagA = false;
    repaintWhenCreated();
}

void TextBoxCustom::refresh()
{
    repaintWhenCreated();
}

void TextBoxCustom::setActive(bool value)
{
    enabled = value;
    repaintWhenCreated();
}

void TextBoxCustom::redrawText(bool full)
{
    drawCells(full, cursor);
}

void TextBoxCustom::gotFocus()
{
    Control::gotFocus();
    redrawText(false);
}

void TextBoxCustom::lostFocus()
{
    Control::lostFocus();
    redrawText(false);
}

// The box takes the focus itself: it shows its caret first, then the element
// that had the focus loses it.
void TextBoxCustom::setFocusMark()
{
    if (!created)
        return;
    Control::setFocusMark();
    GUIElement* previous = focusElement;
    gotFocus();
    if (previous && previous != this)
        previous->lostFocus();
    focusElement = this;
}

// The click lands on the cell under the point, measured from the box's own
// position; the cursor never goes past the text entered.
void TextBoxCustom::mouseUp(Point point)
{
    Control::mouseUp(point);
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    Point position = getPosition();
    int column = (point.x - position.x) / cellWidth;
    int row = (point.y - position.y - 4) / cellHeight;
    int number = column + row * columns;
    if (number < 0 || number >= maxCells || number >= static_cast<int>(cells.size()))
        return;
    cursor = std::min(cells[static_cast<size_t>(number)].index, textLength);
    if (dateMask && (cursor == 2 || cursor == 5))
        --cursor;
    drawCells(false, 0);
}

void TextBoxCustom::keyUp(Keysym keysym)
{
    Control::keyUp(keysym);
}
