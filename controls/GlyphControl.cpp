/*
 * Supplies the defaults, placement, focus handling and colour choice that glyph controls share.
 * The setters store their values before calling paint, so the repaint already uses the new
 * geometry.
 */
#include "GlyphControl.h"

GlyphControl::GlyphControl(GUIElement* parentElement, const char* kindName, const unsigned char* on,
    const unsigned char* onDisabled, const unsigned char* off, const unsigned char* offDisabled)
    : Control(parentElement)
    , glyphs(on, onDisabled, off, offDisabled)
{
    kind = kindName;
    width = 80;
    height = 30;
    tabStop = true;
    autoRepaint = true;
}

void GlyphControl::create()
{
    assignId();
    created = true;
    visible = true;
}

void GlyphControl::setSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    paint();
}

void GlyphControl::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    paint();
}

// A press does nothing until the release; no handler sees it.
void GlyphControl::mouseDown(Point)
{
}

void GlyphControl::gotFocus()
{
    // The base class goes first so that the repaint sees the new focus state.
    Control::gotFocus();
    paint();
}

void GlyphControl::lostFocus()
{
    Control::lostFocus();
    paint();
}

int64_t GlyphControl::ownBackColor() const
{
    // -1 means no colour of its own; black, 0, counts as a set colour.
    return backColor != -1 ? backColor : inheritedBackColor();
}

int GlyphControl::captionColor() const
{
    return enabled ? foreColor : disabledTextColor;
}
