// Showing what the rules did: every TableChange of the GameState becomes
// changes of the card places, the cells and the buttons, and sounds.
#include "FormMain.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "controls/MyImage.h"
#include "util/DiagnosticLog.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"
#include "util/Process.h"
#include "util/SoundPlayer.h"
#include "util/Strings.h"

ServerImage* FormMain::pictureForId(int pictureId)
{
    int index = pictureId - 1100;
    if (pictureId > 1140) {
        writeLog("ERRORE: Indice immagine fuori insieme. (" + intToString(index) + ")");
        index = 40;
    }
    return cardPictures[index];
}

void FormMain::showChange(const TableChange& change)
{
    endLastTrickLook();
    if (change.beep)
        playBeep();
    if (change.tableReset)
        resetTable();
    if (change.matchStarted)
        showMatchStart();
    if (change.dealt)
        showDeal();
    if (change.cardPlayed)
        showPlayedCard(change.move);
    if (change.trickCollected)
        showCollectedTrick();
    for (int i = 0; i < change.statusCount; ++i)
        setStatus(statusText(change.statuses[i]));
    if (change.matchStarted)
        startButton->setCaption("CANCEL");
    if (change.handScored)
        showHandScore(change);
    if (change.matchEnded)
        showMatchEnd(change.result);
    afterChange(change);
    updateStepTimer();
}

// The step timer runs only while a step can act: a hand is in progress and a
// computer seat is to play or to collect its trick. In every other state a
// step only sets its tick count back to 0, so the timer pauses there and sets
// the count as those ticks would have; the player sees the same pace, and an
// idle table does not wake 33 times a second.
void FormMain::updateStepTimer()
{
    if (!stepTimer || stopRequested)
        return;
    if (game.handInProgress && game.seatToPlay >= 1 && game.seatToPlay <= 3) {
        stepTimer->start();
    } else {
        stepTimer->stop();
        game.tickCount = 0;
    }
}

void FormMain::showDeal()
{
    for (int place = 0; place < 40; ++place) {
        MyImage* view = cardViews[place];
        const int card = game.handCards[place];
        view->valueText = intToString(card);
        if (place >= 30)
            view->setImage(pictureForId(1100 + card));
        view->show();
    }
}

// The hand place is erased; a computer seat's remaining cards are drawn again
// in index order so that the fan closes over the hole without moving; the
// card shows face up on the seat's trick place.
void FormMain::showPlayedCard(const CardMove& move)
{
    cardViews[move.handPlace]->hide();
    if (move.seat >= 1 && move.seat <= 3) {
        const int first = (move.seat - 1) * 10;
        for (int place = first; place < first + 10; ++place)
            if (cardViews[place]->isCreated())
                cardViews[place]->show();
    }
    MyImage* trickView = cardViews[move.trickPlace];
    trickView->setImage(pictureForId(1100 + move.card));
    trickView->valueText = intToString(move.card);
    trickView->show();
}

void FormMain::showCollectedTrick()
{
    for (int place = 40; place < 44; ++place) {
        cardViews[place]->hide();
        cardViews[place]->setImage(pictureForId(1100));
        cardViews[place]->valueText = "";
    }
}

void FormMain::showHandScore(const TableChange& change)
{
    static const char* const prefixes[4] = { "PC 1: ", "PC 2: ", "PC 3: ", "Player: " };
    for (int i = 0; i < 4; ++i)
        handScoreCells[i]->setCaption(prefixes[i] + intToString(change.handPoints[i]));
    showTotals();
    handPanel->show();
}

void FormMain::showMatchStart()
{
    for (CellControl* label : seatLabels)
        label->show();
    showTotals();
}

void FormMain::showMatchEnd(MatchResult result)
{
    soundPlayer->play(matchSoundFile(result), false);
    for (CellControl* label : seatLabels)
        label->hide();
    startButton->setCaption("START");
}

void FormMain::showTotals()
{
    for (int i = 0; i < 4; ++i)
        totalCells[i]->setCaption(intToString(game.matchTotals[i]));
}

void FormMain::setStatus(const std::string& text)
{
    statusCell->setCaption(text);
}

int FormMain::placeOfElement(const GUIElement* element) const
{
    for (int place = 43; place >= 0; --place)
        if (cardViews[place] && cardViews[place]->getId() == element->getId())
            return place;
    return -1;
}
