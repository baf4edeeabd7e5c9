/*
 * Shows, hides, moves and repaints a control that draws into its form's window. Moving or resizing
 * a created control goes through hide and show, so it is erased, created anew and painted at its
 * new place.
 */
#include "Control.h"

#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/Form.h"

Control::Control(GUIElement* parentElement)
    : Child(parentElement)
{
}

void Control::setSize(int newWidth, int newHeight)
{
    if (!created) {
        width = newWidth;
        height = newHeight;
        return;
    }
    hide();
    width = newWidth;
    height = newHeight;
    show();
}

void Control::setPosition(int newX, int newY)
{
    if (!created) {
        x = newX;
        y = newY;
        return;
    }
    hide();
    x = newX;
    y = newY;
    show();
}

void Control::show()
{
    Child::show();
    paint();
}

void Control::showWindow()
{
    show();
}

void Control::hide()
{
    if (!created)
        return;
    {
        DrawingSurface surface(findOwningForm());
        Point at = windowPosition();
        // fillRectangle fills one pixel less than the size it is given, so an 80 x 20 control
        // passes 81 x 21 to have all of it erased.
        surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, -1, inheritedBackColor());
    }
    hideWithoutErasing();
}

void Control::hideWithoutErasing()
{
    if (!created)
        return;
    Child::hide();
    created = false;
}

void Control::paint()
{
    if (!readyToPaint())
        return;
    DrawingSurface surface(findOwningForm());
    if (surface.isReady())
        paintOn(surface, windowPosition());
}

int64_t Control::inheritedBackColor() const
{
    // Only the direct parent is asked: when its colour is -1, a coloured panel further up is
    // skipped and the form's colour counts.
    if (parent && parent->getBackColor() != -1)
        return parent->getBackColor();
    Form* form = findOwningForm();
    if (form && form->getBackColor() != -1)
        return form->getBackColor();
    return defaultBackColor;
}

Point Control::windowPosition() const
{
    return toFormCoordinates(x, y);
}

bool Control::readyToPaint() const
{
    return !creatingForm && created;
}

void Control::paintOn(DrawingSurface&, Point)
{
}
