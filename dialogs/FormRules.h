// FormRules: the "Rules" page. Two framed text cells side by side, the rules
// of the game at the left and the keys of the table at the right, and a
// "Close" button below them. "Close", Return, Escape, Delete and the window
// manager's close request close the page and enable the owner again.
//
// Use: construct over the owner (the table or the Options dialog; the owner
// is disabled at once), call setDisplay, then show. The object stays
// allocated until its holder deletes it, and deleting it deletes its
// controls.
#pragma once

#include "dialogs/DialogForm.h"

#include <string>

class ButtonCustom;
class CellControl;

class FormRules : public DialogForm {
public:
    explicit FormRules(Form* owner);

    CellControl* getRulesCell() const { return rulesCell; }
    CellControl* getKeysCell() const { return keysCell; }
    ButtonCustom* getCloseButton() const { return closeButton; }

    // The texts of the two cells, translated.
    static std::string rulesText();
    static std::string keysText();

    // Operations added by the page, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    // Return, Escape and Delete act as "Close" and are consumed (false).
    virtual bool filterKey(int character);
    // Closes the page for closeButton; nothing once the window is gone.
    virtual void buttonClicked(GUIElement* button);

private:
    CellControl* rulesCell = nullptr;
    CellControl* keysCell = nullptr;
    ButtonCustom* closeButton = nullptr;
};
