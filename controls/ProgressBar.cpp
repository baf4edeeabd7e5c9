/*
 * Draws a bar whose length is the share of the range that progress has covered. The setters store
 * at any time but paint only once the bar is created, so an owner can prepare it before showing
 * it.
 */
#include "ProgressBar.h"

#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/Form.h"

#include <algorithm>

ProgressBar::ProgressBar(GUIElement* parentElement, int minimumValue, int maximumValue)
    : Control(parentElement)
    , minimum(minimumValue)
    , maximum(maximumValue)
    , progress(minimumValue)
{
    kind = progressBarKind;
    width = 190;
    height = 25;
    tabStop = false;
    autoRepaint = true;
}

// The bar takes an id but keeps its tag as the owner set it.
void ProgressBar::create()
{
    uint64_t kept = tag;
    assignId();
    tag = kept;
    created = true;
    visible = true;
}

void ProgressBar::hide()
{
    if (!created)
        return;
    {
        DrawingSurface surface(findOwningForm());
        Point at = windowPosition();
        surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, 0, inheritedBackColor());
    }
    visible = false;
}

void ProgressBar::setProgress(int v)
{
    if (v == progress)
        return;
    // With a range of 0 to 100, a value of 150 is stored as 100.
    progress = std::clamp(v, minimum, maximum);
    if (created)
        paint();
}

void ProgressBar::setBorder(bool value)
{
    border = value;
    if (created)
        paint();
}

void ProgressBar::paintOn(DrawingSurface& surface, Point at)
{
    int64_t background = backColor == -1 ? defaultBackColor : backColor;
    // Filling the whole area first removes the rest of a longer bar when progress goes back.
    surface.fillRectangle(at.x, at.y, width, height, 0, 0, background);
    int right = at.x + width - 1, bottom = at.y + height - 1;
    if (border) {
        surface.drawLineSolid(at.x, at.y, right, at.y, 0x000000);
        surface.drawLineSolid(at.x, bottom, at.x, at.y, 0x000000);
        surface.drawLineSolid(right, at.y, right, bottom, 0xFFFFFF);
        surface.drawLineSolid(at.x, bottom, right, bottom, 0xFFFFFF);
    }
    // The cast avoids an integer division, which would give 0 until the maximum is reached. Equal
    // limits would make the divisor zero.
    double fraction = static_cast<double>(progress - minimum) / (maximum - minimum);
    // At width 190 and a quarter of the range, 188 * 0.25 gives 47 pixels; the 2 leaves room for
    // the border. A bar under 2 pixels is not drawn.
    int bar = static_cast<int>((width - 2) * fraction);
    if (bar >= 2)
        surface.fillRectangle(at.x + 1, at.y + 1, bar, height - 2, 0, 0, barColor);
}
