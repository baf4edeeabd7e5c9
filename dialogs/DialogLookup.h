// The dialog that a handler must reach, given the element it fires for: the
// element itself when it is a form, else the form that holds the element.
// Null when that form is not a dialog of the expected class (a handler never
// guesses at another form's operations).
#pragma once

#include "toolkit/Application.h"
#include "toolkit/Form.h"

template <class DialogForm> DialogForm* dialogOf(GUIElement* element)
{
    return dynamic_cast<DialogForm*>(formHolding(element));
}
