#include "CheckBox.h"

#include "images/Glyphs.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"

#include <algorithm>

CheckBox::CheckBox(GUIElement* parentElement, const std::string& text)
    : Control(parentElement)
    , glyphs(checkGlyphOn, checkGlyphOnDisabled, checkGlyphOff, checkGlyphOffDisabled)
{
    kind = "checkbox";
    caption = text;
    width = 80;
    height = 30;
    tabStop = true;
    autoRepaint = true;
}

void CheckBox::create()
{
    assignId();
    created = true;
    visible = true;
}

void CheckBox::setSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    paint();
}

void CheckBox::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    paint();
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
    if (enabled)
        toggle();
    Control::mouseUp(point);
}

// A press does nothing until the release; no handler sees it.
void CheckBox::mouseDown(Point)
{
}

void CheckBox::keyDown(Keysym)
{
}

bool CheckBox::keyPress(int character)
{
    if (enabled && focused && character == ' ')
        toggle();
    return Control::keyPress(character);
}

void CheckBox::gotFocus()
{
    Control::gotFocus();
    paint();
}

void CheckBox::lostFocus()
{
    Control::lostFocus();
    paint();
}

int64_t CheckBox::ownBackColor() const
{
    return backColor != -1 ? backColor : inheritedBackColor();
}

void CheckBox::paint()
{
    if (!readyToPaint())
        return;
    height = std::max(height, 22);
    glyphs.prepare(this);
    DrawingSurface surface(findOwningForm());
    if (!surface.isReady())
        return;
    Point at = windowPosition();
    int64_t background = ownBackColor();
    int text = enabled ? foreColor : disabledTextColor;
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
