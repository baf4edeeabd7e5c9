#include "Child.h"

#include "Application.h"

Child::Child(GUIElement* parentElement)
    : GUIElement(nullptr)
{
    child = true;
    parent = parentElement;
}

// A deleted child must not stay the focus: the loop would call it on the
// next key or click.
Child::~Child()
{
    if (focusElement == this)
        focusElement = nullptr;
    removeElement(this);
}
