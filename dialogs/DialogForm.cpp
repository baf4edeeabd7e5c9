/*
 * Ties a dialog to its owner: taking it disables and marks it, releasing it undoes that, and
 * closing is guarded by whether the window still exists.
 */
#include "DialogForm.h"

namespace {

constexpr int characterDelete = 127;

} // namespace

DialogForm::DialogForm(void* context, Form* owner)
    : Form(context, true)
{
    if (owner)
        takeOwner(owner);
}

void DialogForm::takeOwner(Form* owner)
{
    ownerForm = owner;
    owner->setEnabled(false);
    owner->setMarkA(true);
    owner->setModalChild(this);
    setTransientFor(owner);
}

void DialogForm::centreOverOwner()
{
    if (!ownerForm)
        return;
    Point at = ownerForm->getPosition();
    Size ownerSize = ownerForm->getSize();
    Size size = getSize();
    // Half the size difference is added to the owner's corner: an owner at x 100, 800 wide, puts a
    // 600 wide dialog at 200.
    moveTo(at.x + (ownerSize.width - size.width) / 2, at.y + (ownerSize.height - size.height) / 2);
}

// ownerForm is kept after the release, so getOwnerForm still works when FormMsgBox delivers its
// result on closing.
void DialogForm::releaseOwnerForm(bool clearModalChild)
{
    if (!ownerForm)
        return;
    if (clearModalChild)
        ownerForm->setModalChild(nullptr);
    ownerForm->setEnabled(true);
    ownerForm->setMarkA(false);
}

bool DialogForm::isAnswerKey(int character, bool withEscape)
{
    return character == characterReturn || character == characterDelete
        || (withEscape && character == characterEscape);
}

GUIElement* DialogForm::okCancelButtonFor(
    int character, GUIElement* okButton, GUIElement* cancelButton)
{
    if (isAnswerKey(character, false))
        return okButton;
    // Return and Delete have returned above, so only Escape matches here.
    if (isAnswerKey(character, true))
        return cancelButton;
    return nullptr;
}

bool DialogForm::closeDialog()
{
    if (!isCreated())
        return false;
    destroyWindow();
    close();
    return true;
}
