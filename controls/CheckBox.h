// CheckBox: a captioned two-state box. A click with the left button or the
// space bar (while focused) turns the tick over and fires the click handler;
// a disabled box ignores both and shows the grey glyph and caption. A dashed
// rectangle round the caption marks the focus. The box is at least 22 pixels
// high; resizing or moving it repaints it without erasing the old place
// (GlyphControl).
#pragma once

#include "controls/GlyphControl.h"

#include <string>

class CheckBox : public GlyphControl {
public:
    CheckBox(GUIElement* parentElement, const std::string& text);

    // Overrides of the element interface, in slot order.
    void setCaption(const std::string& text) override;
    void mouseUp(Point point) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;

    virtual void setActive(bool value);
    virtual void setForeColor(int colour);

    void setTicked(bool value);
    bool isTicked() const { return ticked; }

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void toggle();

    bool ticked = false;
};
