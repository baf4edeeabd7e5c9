// CheckBox: a captioned two-state box. A click with the left button or the
// space bar (while focused) turns the tick over and fires the click handler;
// a disabled box ignores both and shows the grey glyph and caption. A dashed
// rectangle round the caption marks the focus. The box is at least 22 pixels
// high; resizing or moving it repaints it without erasing the old place.
#pragma once

#include "controls/CommandElement.h"
#include "controls/GlyphSet.h"
#include "toolkit/Control.h"

#include <string>

class CheckBox : public Control, public CommandElement {
public:
    CheckBox(GUIElement* parentElement, const std::string& text);

    // Overrides of the element interface, in slot order.
    void setSize(int newWidth, int newHeight) override;
    void setPosition(int newX, int newY) override;
    void setCaption(const std::string& text) override;
    void mouseUp(Point point) override;
    void mouseDown(Point point) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;
    void paint() override;
    void gotFocus() override;
    void lostFocus() override;
    void create() override;

    virtual void setActive(bool value);
    virtual void setForeColor(int colour);

    void setTicked(bool value);
    bool isTicked() const { return ticked; }
    int getForeColor() const { return foreColor; }

    static constexpr int disabledTextColor = 0x9B9B9B;

private:
    void toggle();
    int64_t ownBackColor() const;

    bool ticked = false;
    GlyphSet glyphs;
    int foreColor = 0x000000;
};
