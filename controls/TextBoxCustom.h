// TextBoxCustom: the editable text field. The text is laid out one character
// per cell on a fixed-pitch grid of equal cells (rows and columns that fill
// the box); a cache of what every cell shows lets a keystroke repaint only the
// cells that changed. The caret is the cell at the cursor, drawn on the caret
// colour. The box does not scroll: input that would not fit the visible grid
// or the maximum length is refused with the beep, as is any character the
// options do not allow, and the text stays as it was.
//
// Before create the caption is the text; afterwards the edit buffer is, and
// getCaption reads it back without its trailing blanks. textLength counts the
// characters entered (a date box counts its "/" separators too); Right and a
// click never move the cursor past it.
//
// Options: digits only (with one optional decimal point), a day/month/year
// date mask that writes its "/" itself, a password display that shows every
// non-blank character as '*', read-only (no caret, no input), multi-line
// insertion with carriage returns as line breaks, and right or centred
// characters inside their cells.
//
// Unlike most controls the box also paints while a form's load notification
// runs, so a box built there is drawn at once.
#pragma once

#include "toolkit/Control.h"

#include <string>
#include <vector>

class DrawingSurface;

// What one grid cell shows: the character, its colours and the edit-buffer
// index it stands for (maxLength in a fresh cell).
struct TextCell {
    int ch = ' ';
    int fg = 0;
    int bg = 0;
    int index = 0;
};

class TextBoxCustom : public Control {
public:
    TextBoxCustom(GUIElement* parentElement, const std::string& text);

    // Overrides of the element interface, in slot order.
    void setSize(int newWidth, int newHeight) override;
    // Keeps the text typed so far as the caption: the next show creates the
    // box again from it.
    void hide() override;
    void setCaption(const std::string& text) override;
    std::string getCaption() override;
    void mouseUp(Point point) override;
    void keyUp(Keysym keysym) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;
    void setFocusMark() override;
    void paint() override;
    void gotFocus() override;
    void lostFocus() override;
    void create() override;

    // Operations added by the text box, in slot order.
    // Redraws the cells from the cursor on (all of them when full).
    virtual void redrawText(bool full);
    // The cell renderer: walks the buffer and draws every cell from one before
    // fromIndex on whose character or colours changed (every cell when full).
    virtual void drawCells(bool full, int fromIndex);
    virtual void setActive(bool value);

    void setTextColor(int colour) { textColor = colour; }
    void setCaretColor(int colour) { caretColor = colour; }
    // Only before create; the buffer is made with this capacity.
    void setMaxLength(int length);
    void setMultiLine(bool value);
    void setReadOnly(bool value);
    void setDigitsOnly(bool value);
    void setAllowDecimalPoint(bool value);
    void setPassword(bool value);
    // Day/month/year entry: digits only, maxLength 10, overwrite mode.
    void setDateMode(bool value);
    // Delete pulls the rest of the text back; implies multi-line, no date mask.
    void setInsertMode(bool value);
    void setRightAligned(bool value);
    void setCentered(bool value);
    void setLeftAligned(bool value);
    void setSunkenFrame(bool value) { sunkenFrame = value; }
    void setStyleFlagA(bool value);
    void setStyleFlagB(bool value);
    void refresh();

    int getCursor() const { return cursor; }
    int getTextLength() const { return textLength; }
    int getMaxLength() const { return maxLength; }
    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    bool isMultiLine() const { return multiLine; }
    bool isDateMode() const { return dateMask; }
    bool isPassword() const { return password; }
    bool isReadOnly() const { return readOnly; }
    bool isStyleFlagA() const { return styleFlagA; }
    bool isStyleFlagB() const { return styleFlagB; }
    // The cached cells, row-major (empty before create).
    const std::vector<TextCell>& getCells() const { return cells; }

    static constexpr int maxCells = 1600;
    static constexpr int caretDefault = 0xFFFF00;
    static constexpr int disabledTextColor = 0x9B9B9B;
    static constexpr int disabledBackColor = 0xAAAAAA;

private:
    // Construction and geometry (TextBoxCustom.cpp).
    void measureCells();
    void raiseHeight();
    void computeGrid();
    void makeCells();
    void rebuildBuffer();
    void reallocateBuffer();
    std::string bufferText() const;
    int cellBackground() const;
    void repaintWhenCreated();

    // Drawing (TextBoxCustom_paint.cpp).
    void drawFrame(DrawingSurface& surface, Point at);
    void drawCellsOn(DrawingSurface& surface, Point at, bool full, int fromIndex);
    void endRowAt(DrawingSurface& surface, Point at, int col, int row, int index);
    void drawCell(DrawingSurface& surface, Point at, int col, int row, int index, bool full);
    bool isCaretAt(int index) const;
    int cellAlign() const;
    void refuseOverflow(int index, int start);
    bool fits(const std::string& text, int count) const;

    // Editing (TextBoxCustom_keys.cpp).
    std::string editedText();
    void deleteAtCursor();
    void backspace();
    bool acceptsPrintable(int character);
    void storeCharacter(int character);
    void insertCharacter(int character);
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    int cellShowing(int index) const;

    std::vector<char> editBuffer; // maxLength characters and a NUL
    int textColor = 0x000000;
    int cursor = 0;
    int textLength = 0;
    int caretColor = caretDefault;
    int maxLength = 256;
    bool multiLine = false;
    bool dateMask = false;
    bool readOnly = false;
    bool digitsOnly = false;
    bool allowDecimalPoint = false;
    bool password = false;
    bool styleFlagA = false;
    bool styleFlagB = false;
    bool alignRight = false;
    bool alignCenter = false;
    bool sunkenFrame = true;
    bool insertMode = false;
    std::vector<TextCell> cells;
    int cellHeight = 0;
    int cellWidth = 0;
    int columns = 0;
    int rows = 0;
};
