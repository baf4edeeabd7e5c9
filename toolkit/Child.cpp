#include "Child.h"

#include "Application.h"

Child::Child(GUIElement* parentElement)
    : GUIElement(nullptr)
{
    child = true;
    setParent(parentElement);
}

// A deleted child must not stay the focus: the loop would call it on the
// next key or click. Its own children (the contents of a panel) go first.
Child::~Child()
{
    deleteChildren(this);
    setParent(nullptr);
    if (focusElement == this)
        focusElement = nullptr;
    removeElement(this);
}
