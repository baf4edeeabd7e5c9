// CommandElement: the click handler shared by the controls that act when
// clicked (push buttons, check boxes, option groups). It is a mix-in next to
// the control's element base; the control decides when a click happens and
// calls fireClick. The handler rule of GUIElement.h applies to onClick.
#pragma once

class GUIElement;

using ClickHandler = void (*)(GUIElement* element);

class CommandElement {
public:
    void setOnClick(ClickHandler handler);
    // Calls the click handler with the element, when one is installed.
    void fireClick(GUIElement* element);

protected:
    ClickHandler onClick = nullptr;
};
