// FormNamePlayer: the dialog that asks for one line of text, a centred
// prompt over a text box of at most ten characters and an "OK" button. "OK",
// Return or Delete with a non-empty text store it in enteredPlayerName,
// enable the owner again and close the dialog (which fires the caller's
// onClose); with an empty text they beep and give the text box the focus
// again. The window manager's close request enables the owner and closes the
// dialog without storing anything.
//
// Use: construct (the owner, when given, is disabled at once and
// enteredPlayerName is emptied), install an onClose handler, setPrompt, show.
// The controls are built when the window is created. The holder deletes the
// dialog after it has closed, and with it its controls.
#pragma once

#include "dialogs/DialogForm.h"

#include <memory>
#include <string>

class ButtonCustom;
class CellControl;
class TextBoxCustom;

// The name confirmed in the last name dialog; emptied by every new dialog.
extern std::string enteredPlayerName;

class FormNamePlayer : public DialogForm {
public:
    FormNamePlayer(Form* owner, void* context, const std::string& title);
    FormNamePlayer(void* context, const std::string& title);

    void setPrompt(const std::string& text);
    const std::string& getPrompt() const { return promptText; }
    TextBoxCustom* getNameBox() const { return nameBox; }
    CellControl* getPromptCell() const { return promptCell; }
    ButtonCustom* getOkButton() const { return okButton; }

    void reserved2() override;

    // Operations added by the dialog, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    virtual void resizeHook();
    // Return and Delete act as "OK" and are consumed (false).
    virtual bool filterKey(int character);
    virtual void keyDownHook(Keysym keysym);
    virtual void keyUpHook(Keysym keysym);
    // Confirms the entry for okButton; nothing once the window is gone.
    virtual void buttonClicked(GUIElement* button);

private:
    void setUp(const std::string& title);

    TextBoxCustom* nameBox = nullptr;
    CellControl* promptCell = nullptr;
    ButtonCustom* okButton = nullptr;
    std::string promptText;
};

// The table form's name prompt: deletes the dialog the table holds in
// heldDialog (if any), opens a new one titled "Classifica" with the prompt
// "Enter your name:" centred over the table, and stores it in heldDialog.
void openPlayerNameDialogOver(Form* table, std::unique_ptr<FormNamePlayer>& heldDialog);
