// OptionBox: a vertical group of captioned option buttons, 26 pixels apart,
// of which at most one is selected. A click selects the option under the
// pointer (the last one for a click below it); while focused, Down and the
// space bar select the next option and Up the previous one, wrapping at both
// ends. Every such selection fires the click handler. A disabled group takes
// no input and shows grey glyphs and captions. The glyphs' black surround is
// transparent, so the group's background shows through it. Resizing or
// moving it repaints it without erasing the old place (GlyphControl).
#pragma once

#include "controls/GlyphControl.h"

#include <string>
#include <vector>

class OptionBox : public GlyphControl {
public:
    explicit OptionBox(GUIElement* parentElement);

    // Overrides of the element interface, in slot order.
    void mouseUp(Point point) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;

    // Operations added by the group, in slot order. Kept for the interface
    // and called by nothing: captionCopy and valueCopy (the same as
    // captionAt and valueAt) and noSelectionHook (answers 0).
    virtual int getSelectedIndex();
    // A negative index selects the first option; an index past the last one
    // returns false and changes nothing.
    virtual bool setSelectedIndex(int index);
    // Removes one option; when the selection was on the last option it moves
    // to the new last one. False for an index that names no option.
    virtual bool removeItem(int index);
    virtual void addItem(const std::string& itemCaption, const std::string& itemValue);
    virtual int itemCount();
    virtual std::string captionCopy(int index);
    virtual std::string valueCopy(int index);
    // The entry at index; an index outside the list gives the last entry, an
    // empty list "".
    virtual std::string captionAt(int index);
    virtual std::string valueAt(int index);
    virtual int noSelectionHook();
    // Empties the list; the selected index keeps its value.
    virtual bool clearItems();
    virtual void selectFirst();
    virtual void setActive(bool value);
    virtual void setForeColor(int colour);

    static constexpr int rowHeight = 26;

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void select(int index);
    void step(int delta);
    void paintOption(DrawingSurface& surface, Point at, int i, int64_t background);
    static std::string entryAt(const std::vector<std::string>& list, int index);

    std::vector<std::string> captions;
    std::vector<std::string> values;
    int selectedIndex = -1;
};
