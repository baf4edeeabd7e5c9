#include "ButtonCustom.h"

#include "controls/Bevel.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"

static const int64_t disabledCaptionColor = 0x9B9B9B;

ButtonCustom::ButtonCustom(GUIElement* parentElement, const std::string& captionText)
    : Control(parentElement)
{
    kind = buttonKind;
    caption = captionText;
    width = 80;
    height = 30;
    tabStop = true;
    autoRepaint = true;
}

void ButtonCustom::create()
{
    assignId();
    created = true;
    visible = true;
}

void ButtonCustom::setCaption(const std::string& text)
{
    caption = text;
    paint();
}

void ButtonCustom::setActive(bool value)
{
    enabled = value;
    paint();
}

void ButtonCustom::setForeColor(int64_t colour)
{
    foreColor = colour;
}

void ButtonCustom::setHideContent(bool value)
{
    hideContent = value;
    paint();
}

void ButtonCustom::setPicture(ServerImage* image)
{
    picture = image;
    paint();
}

void ButtonCustom::setDisabledPicture(ServerImage* image)
{
    disabledPicture = image;
    paint();
}

// Every drawing primitive flushes the display, so the new face is on the
// screen before any handler runs.
void ButtonCustom::setPressed(bool value)
{
    pressed = value;
    paint();
}

void ButtonCustom::mouseDown(Point point)
{
    if (!enabled)
        return;
    setPressed(true);
    Control::mouseDown(point);
}

void ButtonCustom::mouseUp(Point point)
{
    if (!enabled)
        return;
    setPressed(false);
    fireClick(this);
    Control::mouseUp(point);
}

// Return works only on a button the player can see: the focus may still
// rest on a button that has been hidden, or sit inside a hidden panel.
void ButtonCustom::keyDown(Keysym keysym)
{
    if (!enabled)
        return;
    Control::keyDown(keysym);
    if (focused && keysym == keysymReturn && isShownOnItsForm(this))
        setPressed(true);
}

bool ButtonCustom::keyPress(int character)
{
    if (!enabled)
        return false;
    if (focused && character == characterReturn && isShownOnItsForm(this)) {
        setPressed(false);
        fireClick(this);
    }
    return Control::keyPress(character);
}

// The focus flag is kept right even while the button is disabled (the focus
// may have come before it was disabled); a disabled button is repainted
// only to raise a face left sunken, so it never stays drawn pressed.
void ButtonCustom::gotFocus()
{
    Control::gotFocus();
    if (enabled)
        paint();
}

void ButtonCustom::lostFocus()
{
    Control::lostFocus();
    bool wasPressed = pressed;
    pressed = false;
    if (enabled || wasPressed)
        paint();
}

int64_t ButtonCustom::faceColor() const
{
    return backColor != -1 ? backColor : inheritedBackColor();
}

void ButtonCustom::paintOn(DrawingSurface& surface, Point at)
{
    int64_t face = faceColor();
    surface.fillRectangle(at.x, at.y, width, height, 0, 0, face);
    if (pressed)
        drawBevel(surface, at.x, at.y, width, height, bevelBlack, bevelWhite);
    else
        drawBevel(surface, at.x, at.y, width, height, bevelWhite, bevelBlack);
    if (focused && enabled && !pressed)
        drawFocusRectangle(surface, at);
    if (!hideContent)
        drawContent(surface, at, face);
}

void ButtonCustom::drawFocusRectangle(DrawingSurface& surface, Point at)
{
    int left = at.x + 4;
    int right = at.x + width - 5;
    int top = at.y + 3;
    int bottom = at.y + height - 4;
    surface.drawLine(left, top, right, top, 1, foreColor);
    surface.drawLine(left, bottom, left, at.y + 2, 1, foreColor);
    surface.drawLine(right, top, right, at.y + height - 3, 1, foreColor);
    surface.drawLine(left, bottom, right, bottom, 1, foreColor);
}

void ButtonCustom::drawContent(DrawingSurface& surface, Point at, int64_t face)
{
    int64_t textColor = enabled ? foreColor : disabledCaptionColor;
    ServerImage* shown = (!enabled && disabledPicture) ? disabledPicture : picture;
    int pictureWidth = serverImageWidth(shown);
    int pictureHeight = serverImageHeight(shown);
    if (!shown) {
        if (!caption.empty())
            surface.drawText(
                at.x + 6, at.y + 4, width - 12, height - 8, caption, textColor, face, font.get(), 2);
        return;
    }
    if (caption.empty()) {
        surface.putImage(
            at.x + (width - pictureWidth) / 2, at.y + (height - pictureHeight) / 2, 0, 0, shown);
        return;
    }
    surface.drawText(at.x + pictureWidth + 10, at.y + 4, width - pictureWidth - 22, height - 8,
        caption, textColor, face, font.get(), 0);
    surface.putImage(at.x + 8, at.y + (height - pictureHeight) / 2, 0, 0, shown);
}
