// DialogForm: what every dialog of the program shares. A dialog is a dialog
// form (Form.h) opened over an owner form: while it is open the owner is
// disabled, has mark A set and names the dialog as its modal child, and the
// dialog's window is marked transient for the owner's. Releasing the owner
// enables it again and clears mark A; whether it also clears the modal child
// is the dialog's choice (the message box leaves it set).
//
// The base adds no virtual operation, so the slot order of each dialog is
// its own. It keeps the owner, centres the dialog over it, recognises the
// keys that answer a dialog and closes it at most once.
//
// Use in a dialog's constructor: construct the base with the owner (or null
// for a dialog without one), set the size, then centreOverOwner; its
// releaseOwner calls releaseOwnerForm; its buttons end in closeDialog.
#pragma once

#include "toolkit/Form.h"

class DialogForm : public Form {
public:
    // Takes the owner at once when it is not null (takeOwner).
    DialogForm(void* context, Form* owner);

    Form* getOwnerForm() const { return ownerForm; }
    // Places the dialog, at its current size, in the middle of the owner
    // (moveTo keeps it on screen at the top left); nothing without an owner.
    void centreOverOwner();

protected:
    // Disables the owner, sets its mark A, names this dialog its modal child
    // and marks the window transient for the owner's.
    void takeOwner(Form* owner);
    // Enables the owner and clears its mark A, and when asked clears its
    // modal child first; nothing without an owner.
    void releaseOwnerForm(bool clearModalChild);
    // True for the keys that answer a dialog with its default button: Return
    // and Delete, and Escape when the dialog takes it too.
    static bool isAnswerKey(int character, bool withEscape);
    // The button a key presses in a dialog of OK and Cancel: okButton for
    // Return and Delete, cancelButton for Escape, null for any other key.
    static GUIElement* okCancelButtonFor(
        int character, GUIElement* okButton, GUIElement* cancelButton);
    // The close-once guard: true from creation until the dialog has closed.
    bool isOpen() { return isCreated(); }
    // Destroys the window and closes (which fires onClose) once; false, and
    // nothing done, when the dialog is not open (a Return that the focused
    // button has already turned into a click still reaches the form
    // afterwards).
    bool closeDialog();

private:
    Form* ownerForm = nullptr;
};
