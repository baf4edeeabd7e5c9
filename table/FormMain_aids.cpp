// The play aids beside the table's rules: the last-trick look on the right
// button or L, the bars under the playable cards, keyboard play, the focus
// on Continue, the keyboard answers of the questions and the question before
// a running match is abandoned. Each asks its switch in the options first.
#include "FormMain.h"

#include "controls/ButtonCustom.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "controls/MyImage.h"
#include "toolkit/Application.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/EventLoop.h"
#include "util/Translation.h"

namespace {

bool isLastTrickKey(Keysym keysym)
{
    return keysym == 'l' || keysym == 'L';
}

void moveFocusTo(GUIElement* element)
{
    if (focusElement == element)
        return;
    if (focusElement)
        focusElement->lostFocus();
    focusElement = element;
    if (element)
        element->gotFocus();
}

} // namespace

void FormMain::releaseForwarder(GUIElement* element, uint64_t, Point)
{
    FormMain* table = tableOf(element);
    if (table && element->getKind() == "form")
        table->settleAidFocus();
}

void FormMain::rightDownForwarder(GUIElement* element, uint64_t, Point)
{
    if (FormMain* table = tableOf(element))
        table->beginLastTrickLook();
}

void FormMain::rightUpForwarder(GUIElement* element, uint64_t, Point)
{
    if (FormMain* table = tableOf(element))
        table->endLastTrickLook();
}

bool FormMain::beginLastTrickLook()
{
    return choices().lastTrickLook && lastTrickView.show(view, game);
}

void FormMain::endLastTrickLook()
{
    if (!lastTrickView.isShowing())
        return;
    lastTrickView.restore(view);
    trickOutcome.repaint(view);
}

void FormMain::aidKeyDown(Keysym keysym)
{
    if (isLastTrickKey(keysym)) {
        beginLastTrickLook();
        return;
    }
    if (!choices().keyboardPlay)
        return;
    const KeyboardPlay::KeyResult result = keyboardPlay.keyDown(view, game, keysym);
    if (result.slotToPlay >= 0)
        cardPressed(view.place(firstSlotOf(humanSeat) + result.slotToPlay));
}

// A held L repeats as release and press pairs; only the real release ends
// the look.
void FormMain::aidKeyUp(Keysym keysym)
{
    if (isLastTrickKey(keysym) && !keyReleaseRepeats)
        endLastTrickLook();
    if (!keyReleaseRepeats && keyboardPlay.releaseEndsHand(keysym) && handPanel->isVisible())
        moveFocusTo(continueButton);
}

void FormMain::afterChange(const TableChange& change)
{
    trickOutcome.update(view, game);
    playableMarks.update(view, game, choices().markPlayableCards);
    keyboardPlay.update(view, game, choices().keyboardPlay);
    // A button acts on the release of Return or space: when the key that
    // played the last card is still down, Continue takes the focus after
    // its release, so that one press does not also pass the score panel.
    if (change.handScored && choices().keyboardPlay && handPanel->isVisible()) {
        if (keyState['\r'] || keyState[' '])
            keyboardPlay.awaitReleaseAfterHand();
        else
            moveFocusTo(continueButton);
    }
    // A hidden Continue must not keep the focus: Return would click it.
    if (focusElement == continueButton && !handPanel->isVisible())
        moveFocusTo(nullptr);
}

void FormMain::endHint()
{
    hint.end(view, game, keyboardPlay);
}

void FormMain::playAidsChanged()
{
    afterChange(TableChange {});
}

void FormMain::settleAidFocus()
{
    if (!choices().keyboardPlay || !isEnabled() || !handPanel->isVisible())
        return;
    if (!focusElement
        || (focusElement->getKind() == imageKind && ::findOwningForm(focusElement) == this))
        moveFocusTo(continueButton);
}

void FormMain::cardLandedForwarder(Form& form)
{
    static_cast<FormMain&>(form).paintAids();
}

void FormMain::paintAids()
{
    if (!isCreated())
        return;
    playableMarks.repaint(view);
    keyboardPlay.repaint(view);
    if (!lastTrickView.isShowing())
        trickOutcome.repaint(view);
    lastTrickView.paintMark(view);
}

void FormMain::showExitQuestion()
{
    std::string text = _("Do you really want to go exit?");
    if (game.matchInProgress && matchRecord.isKept())
        text += std::string("\n") + _("The match is kept for next time.");
    const std::string title = _("Exit");
    if (choices().questionKeys)
        showQuestionBox(DialogId::Exit, this, text, title);
    else
        showMessageBox(DialogId::Exit, this, text, title);
}

bool FormMain::askBeforeAbandon()
{
    if (!choices().confirmAbandon)
        return false;
    const std::string text = _("Abandon this match?");
    // TRANSLATORS: the title of the question that CANCEL asks before it
    // throws a running match away.
    const std::string title = C_("abandon question", "Cancel");
    if (choices().questionKeys)
        showQuestionBox(DialogId::Abandon, this, text, title);
    else
        showMessageBox(DialogId::Abandon, this, text, title);
    return true;
}

// The match may have ended on the timer while the question was open; then
// there is nothing left to cancel.
void FormMain::abandonAnswered(DialogAnswer answer)
{
    if (answer == DialogAnswer::Yes && game.matchInProgress)
        cancelMatch();
}
