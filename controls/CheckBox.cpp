/*
 * Handles input, state and painting for a two-state box. Mouse release and the space character
 * both lead to toggle, which flips the tick, repaints and then fires the click handler; setTicked
 * changes the tick without firing it. paintOn draws from the stored state and prepares the glyphs
 * itself before it asks for one.
 */
#include "CheckBox.h"

#include "images/Glyphs.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"

#include <algorithm>

CheckBox::CheckBox(GUIElement* parentElement, const std::string& text)
    : GlyphControl(parentElement, checkBoxKind, checkGlyphOn, checkGlyphOnDisabled, checkGlyphOff,
        checkGlyphOffDisabled)
{
    caption = text;
}

void CheckBox::setCaption(const std::string& text)
{
    caption = text;
    paint();
}

void CheckBox::setTicked(bool value)
{
    ticked = value;
    paint();
}

void CheckBox::setActive(bool value)
{
    enabled = value;
    paint();
}

void CheckBox::setForeColor(int colour)
{
    foreColor = colour;
    paint();
}

// Every primitive of the paint has flushed already, so the new look is on
// the screen before the handler runs.
void CheckBox::toggle()
{
    ticked = !ticked;
    paint();
    fireClick(this);
}

void CheckBox::mouseUp(Point point)
{
    // A disabled box skips the toggle but still passes the release to the base class.
    if (enabled)
        toggle();
    GlyphControl::mouseUp(point);
}

// The empty override keeps key presses from the base class; the space bar acts in keyPress.
void CheckBox::keyDown(Keysym)
{
}

bool CheckBox::keyPress(int character)
{
    if (enabled && focused && character == ' ')
        toggle();
    return GlyphControl::keyPress(character);
}

void CheckBox::paintOn(DrawingSurface& surface, Point at)
{
    // This changes the stored height, so a box sized to 10 stays at 22 after painting.
    height = std::max(height, 22);
    glyphs.prepare(this);
    int64_t background = ownBackColor();
    int text = captionColor();
    surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, 0, background);
    if (ServerImage* glyph = glyphs.glyph(ticked, enabled))
        surface.putImage(at.x + 1, at.y + 1, 20, 20, glyph);
    surface.drawText(
        at.x + 26, at.y + 1, width - 30, height, caption, text, background, &getFont(), 0);
    if (!focused || !enabled)
        return;
    int left = at.x + 23, right = at.x + width - 8;
    surface.drawLine(left, at.y + 2, right, at.y + 2, 1, foreColor);
    surface.drawLine(left, at.y + height - 1, left, at.y + 1, 1, foreColor);
    surface.drawLine(right, at.y + 2, right, at.y + height, 1, foreColor);
    surface.drawLine(left, at.y + height - 1, right, at.y + height - 1, 1, foreColor);
}
