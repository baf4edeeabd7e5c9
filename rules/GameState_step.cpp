#include "GameState.h"

#include "Cards.h"
#include "Strategy.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"

SeatView GameState::viewFor(int seat) const
{
    SeatView view;
    view.seat = seat;
    view.hand = handOf(seat);
    view.ledSuit = ledSuit;
    view.cardsLeft = cardsLeft;
    view.capturedPerSuit = capturedPerSuit;
    view.topOutstanding = topOutstanding;
    view.trick = readTrick();
    return view;
}

std::array<Card, handSize> GameState::handOf(Seat seat) const
{
    std::array<Card, handSize> hand {};
    for (int slot = 0; slot < handSize && seat >= 1 && seat <= seatCount; ++slot) {
        Place place = firstSlotOf(seat) + slot;
        hand[slot] = inHand[place] ? handCards[place] : 0;
    }
    return hand;
}

int GameState::chooseCard() const
{
    return ::chooseCard(viewFor(seatToPlay));
}

int GameState::placeOfCard(int seat, int card) const
{
    if (seat < 1 || seat > seatCount)
        return -1;
    for (Place place = firstSlotOf(seat) + handSize - 1; place >= firstSlotOf(seat); --place) {
        if (inHand[place] && handCards[place] == card)
            return place;
    }
    return -1;
}

void GameState::collectTrick(TableChange& change)
{
    resolveTrick(readTrick(), change);
    change.status(showTurn());
    ledSuit = noSuit;
    if (isHandOver(change))
        scoreHand(change);
    trickComplete = false;
}

void GameState::playComputerCard(TableChange& change)
{
    int card = computerChooser != nullptr ? computerChooser(*this) : chooseCard();
    if (card < 1)
        return;
    // The computer's card passes the same legality rule as the human's
    // press; the strategy only offers legal cards, so a refusal is a fault.
    int place = placeOfCard(seatToPlay, card);
    if (place < 0 || isLegal(seatToPlay, card) != PlayVerdict::Allowed) {
        writeLog("WARNING seat " + intToString(seatToPlay) + " chose card " + intToString(card)
            + ", which it may not play");
        return;
    }
    change.cardPlayed = true;
    change.move = playCard(place);
    if (readTrick().count < seatCount) {
        seatToPlay += 1;
        change.status(showTurn());
    } else {
        trickComplete = true;
        change.trickPending = true;
    }
}

TableChange GameState::stepGame()
{
    TableChange change;
    if (stepBusy)
        return change;
    stepBusy = true;
    if (!handInProgress || (seatToPlay == humanSeat && !trickComplete)) {
        tickCount = 0;
    } else if (++tickCount >= actionTick) {
        if (trickComplete)
            collectTrick(change);
        else
            playComputerCard(change);
        tickCount = 0;
    }
    stepBusy = false;
    return change;
}
