// The table's commands: the card press, the buttons, the exit confirmation,
// the answer of the message box, a press while a dialog is open, the tick.
#include "FormMain.h"
#include "NetworkTable.h"

#include "controls/ButtonCustom.h"
#include "controls/PanelChildren.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormScores.h"
#include "images/Banners.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Keys.h"
#include "toolkit/Timer.h"
#include "util/Process.h"
#include "util/ProgramInfo.h"
#include "util/SoundPlayer.h"
#include "util/Translation.h"

void FormMain::cardPressed(GUIElement* element)
{
    endHint();
    const Place place = view.placeOfElement(element);
    if (place < firstSlotOf(humanSeat) || place >= firstSlotOf(humanSeat) + handSize)
        return;
    if (network && network->offerPlace(place))
        return;
    // The rules ignore a card while a trick waits; the player hears why.
    if (game.handInProgress && game.trickComplete) {
        view.setStatus(waitingText());
        return;
    }
    showChange(game.humanCardClicked(place));
}

void FormMain::timerTick()
{
    // The computer seats wait while the player looks at the last trick.
    if (lastTrickView.isShowing() || tableOptions.pausesStep(*this, scores.getDialog()))
        return;
    showChange(game.stepGame());
}

void FormMain::startMatch()
{
    showChange(game.startMatch());
}

void FormMain::continueAfterHand()
{
    handPanel->hide();
    if (network)
        network->continued();
    showChange(game.continueAfterHand());
}

// The match-end sound of the last match may still be playing; it ends with
// the match that followed it.
void FormMain::cancelMatch()
{
    soundPlayer->stop();
    if (game.matchInProgress && !playsOnNetwork())
        scores.noteAbandonedMatch();
    matchRecord.discard();
    showChange(game.cancelMatch());
    startButton->setCaption(_("START"));
}

void FormMain::buttonClicked(GUIElement* button)
{
    endHint();
    const int32_t id = button->getId();
    if (id == exitButton->getId())
        confirmExit();
    else if (id == startButton->getId()) {
        if (!game.matchInProgress) {
            startMatch();
            // Return pressed START: the next Return plays the selected card.
            // A click leaves the focus on the button the player pressed.
            if (choices().keyboardPlay && isKeyDown(characterReturn))
                view.dropButtonFocus();
        }
        else if (!askBeforeAbandon())
            cancelMatch();
    } else if (id == infoButton->getId())
        openAboutDialog();
    else if (id == continueButton->getId())
        continueAfterHand();
    else if (getOptionsButton() && id == getOptionsButton()->getId())
        openOptionsDialog();
}

void FormMain::openAboutDialog()
{
    FormAbout& about = replaceDialog(aboutForm, this);
    about.setDisplay(getDisplay());
    about.setBanner(getAboutBannerPicture(), aboutBannerWidth, aboutBannerHeight);
    about.setProductLine(std::string("Velmarino") + " " + "1.0.0.0");
    about.setNoticeLine(_(noticeLine));
    about.setAboutText(_(freewareText));
    about.setWebAddress(webAddress);
    about.show();
}

bool FormMain::confirmExit()
{
    showExitQuestion();
    return false;
}

void FormMain::dialogResult(DialogId dialogId, DialogAnswer answer)
{
    if (dialogId == DialogId::Abandon)
        abandonAnswered(answer);
    if (dialogId == DialogId::Resume)
        resumeAnswered(answer);
    if (dialogId == DialogId::Options) {
        optionsAnswered(answer);
        return;
    }
    if (dialogId == DialogId::PlayWithOthers) {
        playAnswered(answer);
        return;
    }
    if (dialogId == DialogId::MatchSummary) {
        scores.askForBestScore();
        return;
    }
    if (dialogId == DialogId::Exit && answer == DialogAnswer::Yes)
        leaveGame();
}

// A running match stays in its record for the next start.
void FormMain::leaveGame()
{
    if (stepTimer)
        stepTimer->stop();
    if (network)
        network->leaveForExit();
    stopRequested = true;
}

void FormMain::formPressed(GUIElement*)
{
    endHint();
    if (isEnabled() || !getModalChild())
        return;
    playBeep();
    getModalChild()->restoreOnScreen();
}
