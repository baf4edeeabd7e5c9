/*
 * Fills a rectangle, then draws border, caption and contents over it in that order. The list of
 * contents is collected anew for each show, hide or paint, so the panel keeps no list of its own.
 * Showing works from the panel inwards, hiding from the contents outwards.
 */
#include "PanelChildren.h"

#include "controls/Bevel.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/Form.h"

PanelChildren::PanelChildren(GUIElement* parentElement)
    : Control(parentElement)
{
    kind = panelKind;
    tabStop = false;
    autoRepaint = true;
}

// The id without the tag, as for cells.
void PanelChildren::create()
{
    // Since hide clears created, show can run this again; the test lets the panel keep its first
    // id.
    if (id == 0)
        id = ++nextId;
    created = true;
    visible = true;
}

std::vector<GUIElement*> PanelChildren::contents() const
{
    return collectChildren(this);
}

void PanelChildren::show()
{
    if (!created)
        create();
    // The panel must be painted before its contents are shown, or its fill would cover them.
    paint();
    for (GUIElement* element : contents())
        element->show();
    visible = true;
}

void PanelChildren::showWindow()
{
    show();
}

// The contents go first, so the panel's own erase is the last word on its
// rectangle.
void PanelChildren::hide()
{
    if (!created)
        return;
    for (GUIElement* element : contents())
        element->hide();
    {
        DrawingSurface surface(findOwningForm());
        Point at = windowPosition();
        surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, -1, inheritedBackColor());
    }
    visible = false;
    // The next show therefore goes through create again, and an enclosing panel's paintContents
    // passes over this one meanwhile.
    created = false;
}

void PanelChildren::setCaptionColor(int64_t colour)
{
    captionColor = colour;
}

void PanelChildren::setChildBackColor(int64_t colour)
{
    childBackColor = colour;
}

void PanelChildren::setBorder(bool value)
{
    border = value;
    flatBorder = false;
}

void PanelChildren::setFlatBorder(bool value)
{
    // The border goes on for either value: false selects the bevel, it does not remove the border.
    flatBorder = value;
    border = true;
}

void PanelChildren::setSunken(bool value)
{
    sunken = value;
    border = true;
}

void PanelChildren::paintOn(DrawingSurface& surface, Point at)
{
    // Without a colour of its own the panel uses the default, whereas hide erases with the
    // inherited colour.
    int64_t back = backColor != -1 ? backColor : defaultBackColor;
    surface.fillRectangle(at.x, at.y, width, height, 0, 0, back);
    if (border)
        drawBorder(surface, at);
    if (!caption.empty()) {
        int64_t ink = captionColor != -1 ? captionColor : 0x000000;
        surface.drawText(at.x + 4, at.y + 2, width - 8, 10, caption, ink, back, nullptr, 0);
    }
    paintContents();
}

void PanelChildren::drawBorder(DrawingSurface& surface, Point at)
{
    // A flat outline takes precedence over sunken. The two bevels differ only in the order of
    // their colours.
    if (flatBorder)
        surface.drawRectangle(at.x, at.y, width, height, 1, bevelBlack);
    else if (sunken)
        drawBevel(surface, at.x, at.y, width, height, bevelBlack, bevelWhite);
    else
        drawBevel(surface, at.x, at.y, width, height, bevelWhite, bevelBlack);
}

// Setting the imposed colour repaints a child already; it is painted once
// more afterwards, as every auto-repaint child is.
void PanelChildren::paintContents()
{
    for (GUIElement* element : contents()) {
        // Skipping elements that are not created keeps hidden contents from reappearing when the
        // panel repaints.
        if (!element->isAutoRepaint() || !element->isCreated())
            continue;
        if (childBackColor != -1)
            element->setBackColor(childBackColor);
        element->paint();
    }
}
