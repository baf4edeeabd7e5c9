// The keyboard answers of the message box: the safe answer (or the one the
// caller names) holds the focus and Escape closes the box without an answer.
#include "FormMsgBox.h"

#include "controls/ButtonCustom.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Keys.h"

void FormMsgBox::answerFromKeyboard(bool focusOnYes)
{
    keyboardAnswers = true;
    ButtonCustom* focused = yesNo && !focusOnYes ? noButton : confirmButton;
    if (!focused || focusElement == focused)
        return;
    if (focusElement)
        focusElement->lostFocus();
    focusElement = focused;
    focused->gotFocus();
}

// Escape takes the window manager's road: the owner is released, the window
// goes and the owner hears the result the box still holds, 0.
void FormMsgBox::answerKey(Keysym keysym)
{
    if (!keyboardAnswers || keysym != keysymEscape || !isCreated())
        return;
    if (!releaseOwner())
        return;
    destroyWindow();
    close();
}

void showQuestionBox(DialogId dialogId, Form* owner, const std::string& text,
    const std::string& title, bool focusOnYes)
{
    showMessageBox(dialogId, owner, text, title);
    if (FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox))
        box->answerFromKeyboard(focusOnYes);
}
