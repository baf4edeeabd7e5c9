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

ServerImage* FormMain::getAboutBannerPicture()
{
    if (!aboutBannerPicture && bannerPicture)
        aboutBannerPicture = serverPicture(aboutBanner, aboutBannerWidth, aboutBannerHeight);
    return aboutBannerPicture.get();
}

void FormMain::showChange(const TableChange& change)
{
    if (network)
        network->announce(change);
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
        startButton->setCaption(_("CANCEL"));
    if (change.handScored)
        showHandScore(change);
    if (change.matchEnded)
        showMatchEnd(change.result);
    afterChange(change);
    noteForScores(change);
    if (network)
        network->afterShown(change);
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
    if (game.stepCanAct()) {
        stepTimer->start();
    } else {
        stepTimer->stop();
        game.pauseStep();
    }
}

void FormMain::showDeal()
{
    for (Place place = 0; place < firstTrickPlace; ++place) {
        MyImage* view = cardViews[place];
        const int card = game.handCards[place];
        view->valueText = intToString(card);
        if (place >= firstSlotOf(humanSeat))
            view->setImage(pictureForId(pictureIdOf(card)));
        // A table joined during a hand holds only the cards still in hand.
        if (game.inHand[place])
            view->show();
        else
            view->hide();
    }
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const Card card = game.trickCards[seatIndexOf(seat)];
        if (card == 0)
            continue;
        MyImage* trickView = cardViews[trickPlaceOf(seat)];
        trickView->setImage(pictureForId(pictureIdOf(card)));
        trickView->valueText = intToString(card);
        trickView->show();
    }
}

// The hand place is erased; a computer seat's remaining cards are drawn again
// in index order so that the fan closes over the hole without moving; the
// card shows face up on the seat's trick place.
void FormMain::showPlayedCard(const CardMove& move)
{
    cardViews[move.handPlace]->hide();
    if (move.seat >= 1 && move.seat < humanSeat) {
        const Place first = firstSlotOf(move.seat);
        for (Place place = first; place < first + handSize; ++place)
            if (cardViews[place]->isCreated())
                cardViews[place]->show();
    }
    MyImage* trickView = cardViews[move.trickPlace];
    trickView->setImage(pictureForId(pictureIdOf(move.card)));
    trickView->valueText = intToString(move.card);
    trickView->show();
}

void FormMain::showCollectedTrick()
{
    for (Place place = firstTrickPlace; place < placeCount; ++place) {
        cardViews[place]->hide();
        cardViews[place]->setImage(pictureForId(cardBackPicture));
        cardViews[place]->valueText = "";
    }
}

void FormMain::showHandScore(const TableChange& change)
{
    static const char* const prefixes[seatCount]
        = { N_("PC 1: "), N_("PC 2: "), N_("PC 3: "), N_("Player: ") };
    for (int i = 0; i < seatCount; ++i)
        handScoreCells[i]->setCaption(_(prefixes[i]) + intToString(change.handPoints[i]));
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
    startButton->setCaption(_("START"));
}

void FormMain::showTotals()
{
    for (int i = 0; i < seatCount; ++i)
        totalCells[i]->setCaption(intToString(game.matchTotals[i]));
}

void FormMain::setStatus(const std::string& text)
{
    statusCell->setCaption(text);
}

int FormMain::placeOfElement(const GUIElement* element) const
{
    for (Place place = placeCount - 1; place >= 0; --place)
        if (cardViews[place] && cardViews[place]->getId() == element->getId())
            return place;
    return -1;
}
