/*
 * Lets the user pick a whole number on a line with one tick per value. Each paint first adjusts
 * the size, then records the tick positions, and pointer input is matched against those, so the
 * pointer has no effect before the first paint. Changes by mouse or key call the change handlers;
 * setValue only repaints.
 */
#include "Slider.h"

#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/FontSpec.h"
#include "util/Strings.h"

#include <algorithm>

// The maximum must be greater than the minimum, because the painting code divides by their
// difference.
Slider::Slider(GUIElement* parentElement, bool isVertical, int minimumValue, int maximumValue)
    : Control(parentElement)
    , minimum(minimumValue)
    , maximum(maximumValue)
    , value(minimumValue)
    , vertical(isVertical)
{
    kind = sliderKind;
    tabStop = true;
    autoRepaint = true;
}

void Slider::create()
{
    assignId();
    created = true;
    visible = true;
}

// Unlike most controls the slider does not erase its old place when it is
// resized or moved; it only paints at the new one.
void Slider::setSize(int newWidth, int newHeight)
{
    // The size is stored as given, but painting passes it through normaliseSize, so the slider can
    // end up larger or smaller than requested.
    width = newWidth;
    height = newHeight;
    paint();
}

void Slider::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    paint();
}

void Slider::setActive(bool value)
{
    enabled = value;
    paint();
}

void Slider::setValue(int v)
{
    value = std::clamp(v, minimum, maximum);
    paint();
}

void Slider::setLineColor(int colour)
{
    lineColor = colour;
    paint();
}

void Slider::setShowLabels(bool value)
{
    showLabels = value;
    if (created)
        paint();
}

void Slider::fireValueChange()
{
    // The handler that receives the value runs before the general one, and each is optional.
    if (onValueChange)
        onValueChange(this, value);
    if (onChange)
        onChange(this);
}

void Slider::changeValue(int newValue)
{
    if (newValue == value)
        return;
    // The value is stored before the handlers run, so they already read the new one. On this path
    // they run before the repaint, while keyDown paints first.
    value = newValue;
    fireValueChange();
    paint();
}

// The value of the first tick at or beyond the pointer (two pixels of slack);
// a pointer beyond the last tick changes nothing.
void Slider::followPointer(Point point)
{
    // Ticks are stored in rising order, so the first match is the right one. With ticks at 20, 28
    // and 36, a pointer at 30 matches 28 and one at 31 matches 36. A pointer before the first tick
    // gives the minimum.
    for (size_t i = 0; i < tickPositions.size(); ++i) {
        const Point& tick = tickPositions[i];
        if ((vertical ? tick.y : tick.x) + 2 >= (vertical ? point.y : point.x)) {
            changeValue(minimum + static_cast<int>(i));
            return;
        }
    }
}

void Slider::mouseDown(Point point)
{
    if (enabled) {
        dragging = true;
        followPointer(point);
    }
    Control::mouseDown(point);
}

void Slider::mouseMove(int mouseX, int mouseY)
{
    // Only a press on an enabled slider sets dragging, so plain pointer movement leaves the value
    // alone.
    if (dragging)
        followPointer(Point { mouseX, mouseY });
    Control::mouseMove(mouseX, mouseY);
}

void Slider::mouseUp(Point point)
{
    dragging = false;
    Control::mouseUp(point);
}

void Slider::keyDown(Keysym keysym)
{
    // The four arrow keysyms are consecutive, in the order Left, Up, Right, Down, so this range
    // test admits just them, and the else branch below handles Left and Up.
    if (!enabled || !focused || keysym < keysymLeft || keysym > keysymDown)
        return;
    int old = value;
    if (keysym == keysymRight || keysym == keysymDown) {
        if (value < maximum)
            ++value;
        else if (wrapsAround)
            value = minimum;
    } else {
        if (value > minimum)
            --value;
        else if (wrapsAround)
            value = maximum;
    }
    paint();
    // At an end without wrapping the value stays the same, and the handlers are not called.
    if (value != old)
        fireValueChange();
}

bool Slider::keyPress(int character)
{
    // The space bar acts as the Down key, wrapping included.
    if (enabled && focused && character == ' ')
        keyDown(keysymDown);
    return Control::keyPress(character);
}

void Slider::setFocusMark()
{
    Control::setFocusMark();
    paint();
}

void Slider::gotFocus()
{
    Control::gotFocus();
    paint();
}

void Slider::lostFocus()
{
    Control::lostFocus();
    // Ending the drag here keeps later pointer movement from changing a slider that has lost the
    // focus.
    dragging = false;
    paint();
}

void Slider::normaliseSize()
{
    int range = maximum - minimum;
    if (vertical) {
        width = std::max(width, 40);
        int lowest = range * 8 + 36;
        // Rounds the height down so that the ticks are a whole number of pixels apart, at least 8.
        // For a range of 10, the least height is 116, and 150 becomes 10 * (114 / 10) + 36 = 146.
        // A height already rounded stays as it is, so repeated paints do not shrink the slider.
        height = height < lowest ? lowest : range * ((height - 36) / range) + 36;
    } else {
        height = std::max(height, 36);
        // The same rounding with 40 pixels for the ends: a range of 10 turns width 205 into 200,
        // and widths below 120 into 120.
        width = range * ((std::max(width, range * 8 + 40) - 40) / range) + 40;
    }
}

int64_t Slider::ownBackColor() const
{
    return backColor != -1 ? backColor : inheritedBackColor();
}

void Slider::paintOn(DrawingSurface& surface, Point at)
{
    normaliseSize();
    int64_t background = ownBackColor();
    surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, 0, background);
    int line = enabled ? lineColor : disabledLineColor;
    // The old positions go first, as the slider may have moved or changed size since, and
    // followPointer takes a tick's index as its distance from the minimum.
    tickPositions.clear();
    if (vertical)
        paintVertical(surface, at, background, line);
    else
        paintHorizontal(surface, at, background, line);
    if (focused && enabled)
        paintFocus(surface, at, line);
}

void Slider::paintVertical(DrawingSurface& surface, Point at, int64_t background, int line)
{
    int range = maximum - minimum;
    if (showLabels) {
        surface.drawText(
            at.x, at.y, width, 18, intToString(minimum), line, background, &getFont(), 2);
        surface.drawText(at.x, at.y + height - 18, width, 18, intToString(maximum), line,
            background, &getFont(), 2);
    }
    int top = at.y + 18, bottom = at.y + height - 17, g = at.x + width / 2;
    surface.drawLineSolid(g + 1, top, g + 1, bottom, shadowColor);
    surface.drawLineSolid(g, top, g, bottom, line);
    int spacing = (height - 35) / range;
    for (int i = 0; i <= range; ++i) {
        // The line is one pixel longer than the evenly spaced ticks: at height 146 and range 10
        // the spacing is 11, which would put the last tick at 110 of 111 pixels. It is set on the
        // line's end instead.
        int p = i == range ? bottom : top + i * spacing;
        surface.drawLineSolid(g - 3, p, g + 3, p, line);
        surface.drawLineSolid(g - 3, p + 1, g + 3, p + 1, shadowColor);
        tickPositions.push_back(Point { g, p });
        if (minimum + i == value) {
            // The thumb is a triangle to the right of the line with its tip towards the tick. At
            // the least width of 40 it reaches 35 pixels across and stays inside the slider.
            SurfacePoint thumb[] = { { int16_t(g + 5), int16_t(p) },
                { int16_t(g + 15), int16_t(p - 10) }, { int16_t(g + 15), int16_t(p + 10) } };
            surface.fillPolygon(thumb, 3, 1, shadowColor, line);
        }
    }
}

void Slider::paintHorizontal(DrawingSurface& surface, Point at, int64_t background, int line)
{
    int range = maximum - minimum;
    if (showLabels) {
        surface.drawText(
            at.x, at.y, 20, height, intToString(minimum), line, background, &getFont(), 2);
        surface.drawText(at.x + width - 20, at.y, 20, height, intToString(maximum), line,
            background, &getFont(), 2);
    }
    int left = at.x + 20, right = at.x + width - 19, m = at.y + (height + 1) / 2;
    surface.drawLineSolid(left, m, right, m, line);
    surface.drawLineSolid(left, m + 1, right, m + 1, shadowColor);
    int spacing = (width - 39) / range;
    for (int i = 0; i <= range; ++i) {
        // As in the vertical case, the last tick is set on the line's end: width 200 and range 10
        // give a spacing of 16 on a line of 161 pixels.
        int p = i == range ? right : left + i * spacing;
        surface.drawLineSolid(p, m - 3, p, m + 3, line);
        surface.drawLineSolid(p + 1, m - 3, p + 1, m + 3, shadowColor);
        tickPositions.push_back(Point { p, m });
        if (minimum + i == value) {
            // Here the thumb stands above the line and points down. At the least height of 36 its
            // upper edge is 3 pixels below the slider's top.
            SurfacePoint thumb[] = { { int16_t(p), int16_t(m - 5) },
                { int16_t(p + 10), int16_t(m - 15) }, { int16_t(p - 10), int16_t(m - 15) } };
            surface.fillPolygon(thumb, 3, 1, shadowColor, line);
        }
    }
}

void Slider::paintFocus(DrawingSurface& surface, Point at, int line)
{
    // Nothing erases this frame separately; the background fill at the start of the next paint
    // removes it once the focus has gone.
    int right = at.x + width - 1, bottom = at.y + height;
    surface.drawLine(at.x, at.y + 1, right, at.y + 1, 1, line);
    surface.drawLine(at.x, bottom - 2, at.x, at.y, 1, line);
    surface.drawLine(right, at.y + 1, right, bottom - 1, 1, line);
    surface.drawLine(at.x, bottom - 2, right, bottom - 2, 1, line);
}
