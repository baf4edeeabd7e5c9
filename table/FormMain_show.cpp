// Showing what the rules did: every TableChange of the GameState becomes
// changes of the card places, the cells and the buttons, and sounds.
#include "FormMain.h"
#include "NetworkTable.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"
#include "util/DiagnosticLog.h"
#include "util/Process.h"
#include "util/SoundPlayer.h"
#include "util/Strings.h"
#include "util/Translation.h"

ServerImage* FormMain::pictureForId(int pictureId)
{
    int index = pictureId - cardBackPicture;
    if (pictureId > lastCardPicture) {
        writeLog("ERRORE: Indice immagine fuori insieme. (" + intToString(index) + ")");
        index = cardCount;
    }
    if (!cardPictures[index] && bannerPicture)
        cardPictures[index] = serverPicture(cardImages[index], cardWidth, cardHeight);
    return cardPictures[index].get();
}

ServerImage* FormMain::pictureSource(Form& form, int pictureId)
{
    // The view's form is always the table that made the view.
    return static_cast<FormMain&>(form).pictureForId(pictureId);
}

ServerImage* FormMain::getAboutBannerPicture()
{
    if (!aboutBannerPicture && bannerPicture)
        aboutBannerPicture = serverPicture(aboutBanner, aboutBannerWidth, aboutBannerHeight);
    return aboutBannerPicture.get();
}

void FormMain::showChange(const TableChange& change)
{
    const bool onNetwork = playsOnNetwork();
    if (network)
        network->announce(change);
    // What the player is about to see is on the disk first; a network match
    // is kept by nobody.
    if (!onNetwork)
        matchRecord.note(change, game);
    endLastTrickLook();
    cardMoves.beforeChange(change);
    if (change.beep)
        playBeep();
    if (change.tableReset)
        resetTable();
    if (change.matchStarted)
        showMatchStart();
    if (change.dealt)
        view.showDeal(game);
    if (change.cardPlayed)
        view.showPlayedCard(change.move, cardMoves.landsLater(change));
    if (change.trickCollected)
        view.showCollectedTrick();
    cardMoves.show(change);
    for (int i = 0; i < change.statusCount; ++i)
        view.setStatus(statusText(change.statuses[i]));
    if (change.trickPending && change.move.seat == humanSeat)
        view.setStatus(waitingText());
    // The idle table says how to begin and where the rules are.
    if (change.tableReset && !game.matchInProgress && view.status().empty())
        view.setStatus(idleHelpText());
    if (change.matchStarted)
        startButton->setCaption(_("CANCEL"));
    if (change.handScored) {
        trickOutcome.showBreakdown(game, change.handPoints);
        view.showHandScore(change.handPoints, game);
    }
    if (change.matchEnded)
        showMatchEnd(change.result);
    afterChange(change);
    if (!onNetwork)
        scores.note(change, game);
    if (change.matchEnded)
        matchRecord.discard();
    if (network)
        network->afterShown(change);
    updateStepTimer();
}

// The step timer runs only while a step can act: a hand is in progress and a
// computer seat is to play, or a trick waits to be collected. In every other state a
// step only sets its tick count back to 0, so the timer pauses there and sets
// the count as those ticks would have; the player sees the same pace, and an
// idle table does not wake 33 times a second.
void FormMain::updateStepTimer()
{
    if (!stepTimer || stopRequested)
        return;
    if (game.stepCanAct()) {
        stepTimer->start();
    } else {
        stepTimer->stop();
        game.pauseStep();
    }
}

void FormMain::showMatchStart()
{
    for (CellControl* label : seatLabels)
        label->show();
    view.showTotals(game);
}

void FormMain::showMatchEnd(MatchResult result)
{
    soundPlayer->play(matchSoundFile(result), false);
    for (CellControl* label : seatLabels)
        label->hide();
    startButton->setCaption(_("START"));
}


std::string FormMain::waitingText()
{
    return _("Wait: the trick is taken in a moment");
}
