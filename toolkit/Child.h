// Child: an element placed inside a form or a panel. It has no X window of its
// own: it paints into its form's window and gets its input from the event
// loop, which hit-tests children by their rectangles. The constructor puts
// the element on its parent's list of children; the destructor deletes the
// children it holds (the ownership rule of GUIElement.h), leaves its parent's
// list and removes the element from the registry. create stays abstract.
#pragma once

#include "toolkit/GUIElement.h"

class Child : public GUIElement {
public:
    // The parent is the containing form or panel (may be set later with
    // setParent).
    explicit Child(GUIElement* parentElement = nullptr);
    ~Child() override;
};
