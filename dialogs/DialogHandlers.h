// The handlers every dialog installs, forwarding to its own operations:
// loading builds the controls, a close request releases the owner, a typed
// character goes to filterKey and a button's click to buttonClicked. The form
// handlers are installed only on a Dialog; the key and click handlers reach
// the dialog through dialogOf, as they also fire for the dialog's controls.
#pragma once

#include "dialogs/DialogLookup.h"

#include <cstdint>

template <class Dialog> struct DialogHandlers {
    static void load(GUIElement* element, uint64_t)
    {
        static_cast<Dialog*>(element)->buildControls();
    }

    static bool queryClose(GUIElement* element)
    {
        return static_cast<Dialog*>(element)->releaseOwner();
    }

    static bool keyPress(GUIElement* element, int character)
    {
        Dialog* dialog = dialogOf<Dialog>(element);
        return dialog ? dialog->filterKey(character) : true;
    }

    static void click(GUIElement* button)
    {
        if (Dialog* dialog = dialogOf<Dialog>(button))
            dialog->buttonClicked(button);
    }
};
