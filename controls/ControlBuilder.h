// ControlBuilder: makes a cell or a button as a child of its parent, which
// owns it (the ownership rule of toolkit/GUIElement.h), and sets it up in one
// chain that names only what differs from the control's defaults:
//
//     statusCell = addCell(this).size(800, 28).at(20, 432).get();
//     okButton = addButton(this, _("OK")).size(80, 28).at(85, 80)
//                    .onClick(DialogHandlers<FormNamePlayer>::click).created();
//
// Each call applies at once, in the order written; get() hands the control
// back as it stands, created() creates it first. The table and the dialogs
// make their cells and buttons through it.
#pragma once

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"

#include <cstdint>
#include <string>

template <class Control> class ControlBuilder {
public:
    explicit ControlBuilder(Control* made)
        : control(made)
    {
    }

    ControlBuilder& size(int width, int height)
    {
        control->setSize(width, height);
        return *this;
    }
    // Placed with moveTo, which keeps the control off negative coordinates.
    ControlBuilder& at(int x, int y)
    {
        control->moveTo(x, y);
        return *this;
    }
    // Placed with setPosition, as given.
    ControlBuilder& placedAt(int x, int y)
    {
        control->setPosition(x, y);
        return *this;
    }
    ControlBuilder& back(int64_t colour)
    {
        control->setBackColor(colour);
        return *this;
    }
    // The colour of the caption: a cell's text colour, a button's fore colour.
    ControlBuilder& textColour(int64_t colour)
    {
        setTextColourOf(control, colour);
        return *this;
    }
    // 0 left, 1 right, 2 centred (cells).
    ControlBuilder& align(int textAlign)
    {
        control->setTextAlign(textAlign);
        return *this;
    }
    ControlBuilder& sunken()
    {
        control->setSunkenBorder(true);
        return *this;
    }
    ControlBuilder& markB()
    {
        control->setMarkB(true);
        return *this;
    }
    ControlBuilder& onMouseDown(MouseHandler handler)
    {
        control->setOnMouseDown(handler);
        return *this;
    }
    ControlBuilder& onClick(ClickHandler handler)
    {
        control->setOnClick(handler);
        return *this;
    }

    Control* get() const { return control; }
    Control* created() const
    {
        control->create();
        return control;
    }

private:
    static void setTextColourOf(CellControl* cell, int64_t colour) { cell->setTextColor(colour); }
    static void setTextColourOf(ButtonCustom* button, int64_t colour)
    {
        button->setForeColor(colour);
    }

    Control* control;
};

// A new cell with its caption, a child of parent.
inline ControlBuilder<CellControl> addCell(GUIElement* parent, const std::string& caption = "")
{
    auto* cell = new CellControl(parent);
    cell->setCaption(caption);
    return ControlBuilder<CellControl>(cell);
}

// A new button with its caption, a child of parent.
inline ControlBuilder<ButtonCustom> addButton(GUIElement* parent, const std::string& caption)
{
    return ControlBuilder<ButtonCustom>(new ButtonCustom(parent, caption));
}
