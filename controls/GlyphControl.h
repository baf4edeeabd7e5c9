// GlyphControl: what check boxes and option groups share. Both draw the
// compiled-in 20 x 20 glyphs of their GlyphSet, fire the click handler
// (CommandElement) when the user changes them, are tab stops, 80 x 30 until
// sized, and draw their captions in the caption colour, or grey while
// disabled. Unlike the common control behaviour, resizing or moving one
// stores and repaints without erasing the old place. A press of the mouse
// does nothing and fires no handler (the release acts); gaining or losing
// the focus repaints, to show or remove the focus rectangle.
#pragma once

#include "controls/CommandElement.h"
#include "controls/GlyphSet.h"
#include "toolkit/Control.h"

class GlyphControl : public Control, public CommandElement {
public:
    // The glyphs for on, on disabled, off and off disabled.
    GlyphControl(GUIElement* parentElement, const char* kindName, const unsigned char* on,
        const unsigned char* onDisabled, const unsigned char* off,
        const unsigned char* offDisabled);

    void setSize(int newWidth, int newHeight) override;
    void setPosition(int newX, int newY) override;
    void mouseDown(Point point) override;
    void gotFocus() override;
    void lostFocus() override;
    void create() override;

    int getForeColor() const { return foreColor; }

    static constexpr int disabledTextColor = 0x9B9B9B;

protected:
    // The control's own background, else the inherited one.
    int64_t ownBackColor() const;
    // The caption colour as drawn: grey while disabled.
    int captionColor() const;

    GlyphSet glyphs;
    int foreColor = 0x000000;
};
