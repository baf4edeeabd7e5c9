// FormMsgBox: the small dialog that shows a text under a title with one
// button "OK" or the two buttons "YES" and "NO". The showing calls return at
// once; the answer reaches the owner form later, from the event loop, as one
// call of owner.dialogResult(dialogId, result) when the box closes, whether
// by a button or by the window manager's close request (result 0).
//
// While the box is open its owner is disabled, has mark A set and names the
// box as its modal child; closing enables the owner and clears mark A, and
// leaves the modal child set. At most one box is current: currentMessageBox
// (EventLoop.h) holds it. It stays allocated after its window closes; the
// next showing call makes a box that is still open vanish without any result
// and hands the old box to the event loop, which deletes it between events
// (retireForm), or the box is deleted when the event loop ends. So an owner
// may show the next box from inside its dialogResult: the new box shows, and
// the box whose close is still running is freed after it has returned.
#pragma once

#include "dialogs/DialogForm.h"
#include "dialogs/DialogReport.h"

#include <string>

class ButtonCustom;
class CellControl;
class DisplayConnection;

class FormMsgBox : public DialogForm {
public:
    // Makes and shows the box over its owner (not null) at once. A box
    // byWords is wider, lays its text out by words inside a margin
    // (CellControl::setWordMargin) and is as tall as that text needs.
    FormMsgBox(DialogId dialogId, bool yesNo, DisplayConnection* connection, Form* owner,
        const std::string& title, const std::string& text, bool byWords = false);

    DialogId getDialogId() const { return dialogId; }
    bool isYesNo() const { return yesNo; }
    bool laysOutByWords() const { return byWords; }
    DialogAnswer getResult() const { return result; }
    const std::string& getMessageText() const { return messageText; }
    Form* getOwner() const;
    CellControl* getMessageCell() const { return messageCell; }
    ButtonCustom* getConfirmButton() const { return confirmButton; }
    ButtonCustom* getNoButton() const { return noButton; }

    // Overrides; the box ignores timer messages.
    void paint() override;
    void reserved2() override;
    void timerTick() override;

    // Operations added by the box, in slot order.
    virtual void configure(
        DialogId newDialogId, bool newYesNo, const std::string& title, const std::string& text);
    virtual void buildControls();
    virtual bool releaseOwner();
    virtual void deliverResult();
    virtual void resizeHook();
    virtual bool keyPressHook();
    // False for Tab and carriage return.
    virtual bool acceptsKey(int character);
    virtual void keyDownHook(Keysym keysym);
    virtual void keyUpHook(Keysym keysym);
    virtual void spareHook1();
    virtual void mouseUpHook(Point point);
    virtual void mouseDownHook(Point point);
    virtual void spareHook2();
    virtual void spareHook3();
    // Releases the owner, records the answer of the button, closes the box.
    virtual void buttonClicked(GUIElement* button);
    virtual void spareHook4();
    virtual void setMessageText(const std::string& text);

    // Keyboard answers (FormMsgBox_keys.cpp), off unless asked for: NO (or
    // the single button; YES when focusOnYes) takes the focus, so Return
    // answers it and Tab reaches the other, and Escape closes the box as the
    // window manager's close does (result 0).
    void answerFromKeyboard(bool focusOnYes = false);
    bool answersFromKeyboard() const { return keyboardAnswers; }

private:
    void installHandlers();
    void answerKey(Keysym keysym);

    CellControl* messageCell = nullptr;
    std::string messageText;
    bool yesNo = false;
    DialogId dialogId = DialogId::NoId;
    DialogAnswer result = DialogAnswer::Closed;
    ButtonCustom* confirmButton = nullptr;
    ButtonCustom* noButton = nullptr;
    bool keyboardAnswers = false;
    bool byWords = false;
};

// The showing calls: a YES/NO box (showMessageBox) or an OK box
// (showInfoBox). A null or missing owner means the first registered form.
// The text comes before the title. None blocks.
void showMessageBox(
    DialogId dialogId, Form* owner, const std::string& text, const std::string& title);
void showMessageBox(DialogId dialogId, const std::string& text, const std::string& title);
void showInfoBox(DialogId dialogId, Form* owner, const std::string& text, const std::string& title);
void showInfoBox(Form* owner, const std::string& text, const std::string& title);
void showInfoBox(const std::string& text, const std::string& title);

// An OK box for a longer text of ours, laid out by words (byWords above).
void showTextBox(DialogId dialogId, Form* owner, const std::string& text, const std::string& title);

// A YES/NO box that answers from the keyboard (answerFromKeyboard): the
// questions a player must be able to refuse with Return or Escape alone.
void showQuestionBox(DialogId dialogId, Form* owner, const std::string& text,
    const std::string& title, bool focusOnYes = false);
