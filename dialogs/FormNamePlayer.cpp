/*
 * Asks for one line of text in a small window and leaves the confirmed text in a global string.
 * Both constructors empty that string and install the handlers; buildControls later fills the
 * window from the stored prompt. Clicks and answer keys end in buttonClicked, which refuses an
 * empty text and otherwise releases the owner, stores the text and closes, in that order. The
 * string therefore stays empty unless a text was confirmed.
 */
#include "FormNamePlayer.h"

#include "DialogHandlers.h"
#include "DialogSlot.h"
#include "controls/ControlBuilder.h"
#include "controls/TextBoxCustom.h"
#include "util/Process.h"
#include "util/Translation.h"

std::string enteredPlayerName;

namespace {

constexpr int dialogWidth = 250;
constexpr int dialogHeight = 115;

// The cast is unchecked, so this handler and the two key handlers below may be set only on a
// FormNamePlayer. The hooks are virtual, so a derived dialog can override them.
void resizeHandler(GUIElement* element)
{
    static_cast<FormNamePlayer*>(element)->resizeHook();
}

void keyDownHandler(GUIElement* element, Keysym keysym)
{
    static_cast<FormNamePlayer*>(element)->keyDownHook(keysym);
}

void keyUpHandler(GUIElement* element, Keysym keysym)
{
    static_cast<FormNamePlayer*>(element)->keyUpHook(keysym);
}

void emptyCloseHandler(GUIElement*)
{
}

} // namespace

// The owner is dereferenced for its display and must not be null; a dialog without an owner uses
// the other constructor, which sets no display.
FormNamePlayer::FormNamePlayer(Form* owner, void* context, const std::string& title)
    : DialogForm(context, owner)
{
    enteredPlayerName.clear();
    setDisplay(owner->getDisplay());
    setUp(title);
}

FormNamePlayer::FormNamePlayer(void* context, const std::string& title)
    : DialogForm(context, nullptr)
{
    enteredPlayerName.clear();
    setUp(title);
}

void FormNamePlayer::setUp(const std::string& title)
{
    setSize(dialogWidth, dialogHeight);
    setTitle(title);
    setOptionA(false);
    setOptionB(false);
    setOptionC(false);
    setOnLoad(DialogHandlers<FormNamePlayer>::load);
    setOnQueryClose(DialogHandlers<FormNamePlayer>::queryClose);
    setOnResize(resizeHandler);
    setOnKeyPress(DialogHandlers<FormNamePlayer>::keyPress);
    setOnKeyDown(keyDownHandler);
    setOnKeyUp(keyUpHandler);
}

// Before the window exists the text is only stored, and buildControls picks it up.
void FormNamePlayer::setPrompt(const std::string& text)
{
    promptText = text;
    if (isCreated() && promptCell)
        promptCell->setCaption(promptText);
}

void FormNamePlayer::reserved2()
{
    Form::reserved2();
}

void FormNamePlayer::buildControls()
{
    // At a width of 250 the text box is 125 wide from 62, and the button starts at (250 - 80) / 2
    // = 85.
    int formWidth = getActualWidth();
    promptCell = addCell(this, promptText).align(2).size(formWidth, 14).at(0, 15).created();
    nameBox = new TextBoxCustom(this, "");
    nameBox->setSize(formWidth / 2, 20);
    nameBox->moveTo(formWidth / 4, 45);
    nameBox->setMaxLength(10);
    nameBox->setStyleFlagB(true);
    nameBox->create();
    okButton = addButton(this, _("OK"))
                   .size(80, 28)
                   .at((formWidth - 80) / 2, 80)
                   .onClick(DialogHandlers<FormNamePlayer>::click)
                   .created();
    nameBox->setFocusMark();
}

bool FormNamePlayer::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

void FormNamePlayer::resizeHook()
{
}

bool FormNamePlayer::filterKey(int character)
{
    if (isAnswerKey(character, false)) {
        buttonClicked(okButton);
        return false;
    }
    return true;
}

void FormNamePlayer::keyDownHook(Keysym)
{
}

void FormNamePlayer::keyUpHook(Keysym)
{
}

void FormNamePlayer::buttonClicked(GUIElement* button)
{
    // Once the dialog has closed a late Return is ignored, so the caller's
    // onClose fires once.
    if (!isOpen() || !button || !okButton || button->getId() != okButton->getId())
        return;
    std::string text = nameBox->getCaption();
    if (text.empty()) {
        playBeep();
        nameBox->setFocusMark();
        return;
    }
    if (!releaseOwner())
        return;
    // Stored before the close, because closing fires the caller's onClose, which may read it.
    enteredPlayerName = text;
    closeDialog();
}

void openPlayerNameDialogOver(Form* table, std::unique_ptr<FormNamePlayer>& heldDialog)
{
    FormNamePlayer& dialog = replaceDialog(heldDialog, table, table->getContext(), _("Classifica"));
    dialog.setOnClose(emptyCloseHandler);
    dialog.setPrompt(_("Enter your name:"));
    dialog.centreOverOwner();
    dialog.show();
}
