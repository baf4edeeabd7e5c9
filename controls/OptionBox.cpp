/*
 * Keeps captions and values as parallel lists with one selected index, -1 for none, and draws a
 * row for each entry. Mouse and keyboard input ends in select, which stores, paints and fires the
 * click handler. The setters called by the owner repaint without firing it.
 */
#include "OptionBox.h"

#include "images/Glyphs.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"

#include <algorithm>

OptionBox::OptionBox(GUIElement* parentElement)
    : GlyphControl(parentElement, optionBoxKind, optionGlyphOn, optionGlyphOnDisabled,
        optionGlyphOff, optionGlyphOffDisabled)
{
}

int OptionBox::getSelectedIndex()
{
    return selectedIndex;
}

bool OptionBox::setSelectedIndex(int index)
{
    // The clamp comes before the range test, so on an empty list even -1 becomes 0 and is refused.
    index = std::max(index, 0);
    if (index >= itemCount())
        return false;
    selectedIndex = index;
    paint();
    return true;
}

bool OptionBox::removeItem(int index)
{
    int count = itemCount();
    if (index < 0 || index >= count)
        return false;
    // Both lists lose the same position, since one index addresses a caption and its value.
    captions.erase(captions.begin() + index);
    values.erase(values.begin() + index);
    // With three options and the last selected, 2 >= 2 moves the selection to 1. Removing the only
    // option while it is selected gives -1, no selection.
    if (selectedIndex >= count - 1)
        --selectedIndex;
    paint();
    return true;
}

void OptionBox::addItem(const std::string& itemCaption, const std::string& itemValue)
{
    captions.push_back(itemCaption);
    values.push_back(itemValue);
    paint();
}

int OptionBox::itemCount()
{
    return static_cast<int>(captions.size());
}

std::string OptionBox::entryAt(const std::vector<std::string>& list, int index)
{
    // This test has to come first, because back() on an empty vector is undefined.
    if (list.empty())
        return "";
    if (index < 0 || index >= static_cast<int>(list.size()))
        return list.back();
    return list[static_cast<size_t>(index)];
}

std::string OptionBox::captionAt(int index)
{
    return entryAt(captions, index);
}

std::string OptionBox::valueAt(int index)
{
    return entryAt(values, index);
}

std::string OptionBox::captionCopy(int index)
{
    return captionAt(index);
}

std::string OptionBox::valueCopy(int index)
{
    return valueAt(index);
}

int OptionBox::noSelectionHook()
{
    return 0;
}

bool OptionBox::clearItems()
{
    captions.clear();
    values.clear();
    return true;
}

void OptionBox::selectFirst()
{
    if (itemCount() == 0)
        return;
    selectedIndex = 0;
    paint();
}

void OptionBox::setActive(bool value)
{
    enabled = value;
    paint();
}

void OptionBox::setForeColor(int colour)
{
    foreColor = colour;
    paint();
}

// Every primitive of the paint has flushed already, so the new selection is
// on the screen before the handler runs.
void OptionBox::select(int index)
{
    // The old index is not compared, so choosing the selected option again fires the handler once
    // more.
    selectedIndex = index;
    paint();
    fireClick(this);
}

// Down (+1) and Up (-1) wrap at both ends; Up from no selection takes the last.
void OptionBox::step(int delta)
{
    int count = itemCount();
    if (count == 0)
        return;
    // With three options, Down goes from 2 to 0, and from no selection (-1) to 0 as well; Up goes
    // from 0 to 2.
    if (delta > 0)
        select(selectedIndex + 1 >= count ? 0 : selectedIndex + 1);
    else
        select(selectedIndex <= 0 ? count - 1 : selectedIndex - 1);
}

void OptionBox::mouseUp(Point point)
{
    if (enabled && itemCount() > 0) {
        // For a group at y 100, a click at y 160 gives 60 / 26 = row 2. The group can be taller
        // than its rows, so a click below them is limited to the last one.
        int row = (point.y - windowPosition().y) / rowHeight;
        select(std::min(row, itemCount() - 1));
    }
    GlyphControl::mouseUp(point);
}

void OptionBox::keyDown(Keysym keysym)
{
    if (!enabled || !focused)
        return;
    if (keysym == keysymDown)
        step(1);
    else if (keysym == keysymUp)
        step(-1);
}

bool OptionBox::keyPress(int character)
{
    if (enabled && focused && character == ' ')
        step(1);
    return GlyphControl::keyPress(character);
}

void OptionBox::paintOn(DrawingSurface& surface, Point at)
{
    // The height grows before the fill so that the background covers every row. Three options need
    // 78 pixels; it does not shrink again when options are removed.
    height = std::max(height, rowHeight * itemCount());
    glyphs.prepare(this);
    int64_t background = ownBackColor();
    surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, 0, background);
    for (int i = 0; i < itemCount(); ++i)
        paintOption(surface, at, i, background);
}

// The glyph goes through a pixmap so that the cached glyph keeps its black
// surround: drawn in place, the first background would stay in the image
// and show on every later paint, whatever the background is then.
void OptionBox::paintOption(DrawingSurface& surface, Point at, int i, int64_t background)
{
    int top = at.y + rowHeight * i;
    bool selected = i == selectedIndex;
    // Without a glyph the row still gets its caption.
    if (ServerImage* glyph = glyphs.glyph(selected, enabled))
        surface.drawPixmapKeyed(at.x + 1, top + 6, 20, 20, glyph, 0, 0, 0);
    int text = captionColor();
    surface.drawText(at.x + 28, top + 1, width - 30, rowHeight, captions[static_cast<size_t>(i)],
        text, background, &getFont(), 0);
    // The focus frame goes round the selected row, or round the first one while nothing is
    // selected, so that a focused group shows its focus either way.
    if (!focused || !enabled || !(selected || (i == 0 && selectedIndex == -1)))
        return;
    int left = at.x + 25, right = at.x + width - 6;
    surface.drawLine(left, top + 2, right, top + 2, 1, foreColor);
    surface.drawLine(left, top + 25, left, top + 1, 1, foreColor);
    surface.drawLine(right, top + 2, right, top + 26, 1, foreColor);
    surface.drawLine(left, top + 25, right, top + 25, 1, foreColor);
}
