// The keyboard answers of the message box: the safe answer holds the focus
// and Escape closes the box without an answer.
#include "FormMsgBox.h"

#include "controls/ButtonCustom.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Keys.h"

void FormMsgBox::answerFromKeyboard()
{
    keyboardAnswers = true;
    ButtonCustom* safe = yesNo ? noButton : confirmButton;
    if (!safe || focusElement == safe)
        return;
    if (focusElement)
        focusElement->lostFocus();
    focusElement = safe;
    safe->gotFocus();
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

void showQuestionBox(
    DialogId dialogId, Form* owner, const std::string& text, const std::string& title)
{
    showMessageBox(dialogId, owner, text, title);
    if (FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox))
        box->answerFromKeyboard();
}
