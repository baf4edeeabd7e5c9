/*
 * Paces the game and connects the seats to the objects that choose their cards. Repeated stepGame
 * calls count ticks; when actionTick is reached, one action follows: a complete trick is
 * collected, or the seat to play is asked for a card, which goes through playFor.
 */
#include "GameState.h"

#include "Cards.h"
#include "Strategy.h"

GameState::GameState()
{
    players.fill(&ruleSystemPlayer());
    players[seatIndexOf(humanSeat)] = &seatedPerson();
}

void GameState::setPlayer(Seat seat, SeatPlayer& player)
{
    if (seat >= 1 && seat <= seatCount)
        players[seatIndexOf(seat)] = &player;
}

SeatPlayer& GameState::playerAt(Seat seat) const
{
    // An out-of-range seat is answered by the seated person, so the array is not indexed outside
    // its bounds.
    if (seat < 1 || seat > seatCount)
        return seatedPerson();
    return *players[seatIndexOf(seat)];
}

void GameState::setPace(const StepPace& pace)
{
    actionTick = pace.actionTick;
    keepHumanTrick = pace.keepPersonTrick;
}

SeatView GameState::viewFor(Seat seat) const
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

int GameState::placeOfCard(Seat seat, Card card) const
{
    if (seat < 1 || seat > seatCount)
        return -1;
    for (Place place = firstSlotOf(seat) + handSize - 1; place >= firstSlotOf(seat); --place) {
        // handCards keeps a card after it is played, so inHand must be checked too.
        if (inHand[place] && handCards[place] == card)
            return place;
    }
    return -1;
}

void GameState::collectTrick(TableChange& change)
{
    // resolveTrick makes the taker seatToPlay, so showTurn has to follow it.
    resolveTrick(readTrick(), change);
    change.status(showTurn());
    ledSuit = noSuit;
    if (isHandOver(change))
        scoreHand(change);
    trickComplete = false;
}

TableChange GameState::askSeat()
{
    const Card card = playerAt(seatToPlay).cardFor(*this);
    // A value below 1 means no card yet: the table stays as it is and the seat is asked again
    // after another full count.
    return card >= 1 ? playFor(seatToPlay, card) : TableChange {};
}

bool GameState::stepCanAct() const
{
    return handInProgress && (trickComplete || playerAt(seatToPlay).decidesWhenAsked());
}

TableChange GameState::stepGame()
{
    TableChange change;
    // A call arriving while cardFor is still running returns an empty change instead of acting
    // twice.
    if (stepBusy)
        return change;
    stepBusy = true;
    if (!stepCanAct()) {
        // With actionTick 3, two calls only count and the third acts; a step that cannot act
        // restarts the count.
        tickCount = 0;
    } else if (++tickCount >= actionTick) {
        if (trickComplete)
            collectTrick(change);
        else
            change = askSeat();
        tickCount = 0;
    }
    stepBusy = false;
    return change;
}

void GameState::pauseStep()
{
    tickCount = 0;
}
