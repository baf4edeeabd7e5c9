#include "GameState.h"

#include "CardMask.h"
#include "Cards.h"

static CardMask capturedCards(const std::array<std::vector<int>, 4>& piles)
{
    CardMask captured = 0;
    for (const std::vector<int>& pile : piles)
        captured |= maskOfSlots(pile);
    return captured;
}

PlayVerdict GameState::isLegal(int seat, int card) const
{
    return legalityOf(card, ledSuit, cardsLeft, hasNoCardOfSuit(handOf(seat).data(), ledSuit));
}

TableChange GameState::humanCardClicked(int place)
{
    TableChange change;
    int firstSlot = firstSlotOf(humanSeat);
    if (!handInProgress || seatToPlay != humanSeat || trickComplete)
        return change;
    if (place < firstSlot || place >= firstSlot + handSize || !inHand[place])
        return change;
    PlayVerdict verdict = isLegal(humanSeat, handCards[place]);
    if (verdict != PlayVerdict::Allowed) {
        change.beep = true;
        change.status(refusalMessage(verdict));
        return change;
    }
    change.cardPlayed = true;
    change.move = playCard(place);
    TrickView trick = readTrick();
    if (trick.count < seatCount) {
        seatToPlay = 1;
        change.status(showTurn());
        return change;
    }
    if (keepHumanTrick) {
        trickComplete = true;
        change.trickPending = true;
        return change;
    }
    resolveTrick(trick, change);
    ledSuit = noSuit;
    if (isHandOver(change))
        scoreHand(change);
    else
        change.status(showTurn());
    return change;
}

CardMove GameState::playCard(int place)
{
    CardMove move;
    move.seat = seatToPlay;
    move.card = handCards[place];
    move.handPlace = place;
    move.trickPlace = trickPlaceOf(seatToPlay);
    inHand[place] = false;
    trickCards[seatIndexOf(seatToPlay)] = move.card;
    if (ledSuit == noSuit)
        ledSuit = suitOf(move.card);
    int played = cardCount - cardsLeft;
    if (played >= 0 && played < cardCount) {
        playedCards[played] = move.card;
        playedBy[played] = seatToPlay;
    }
    cardsLeft -= 1;
    return move;
}

TrickView GameState::readTrick() const
{
    TrickView trick;
    for (int seat = 1; seat <= seatCount; ++seat) {
        int card = trickCards[seatIndexOf(seat)];
        if (card == 0)
            continue;
        trick.ranks[trick.count] = suitOf(card) == ledSuit ? rankOf(card) : 0;
        trick.seats[trick.count] = seat;
        trick.count += 1;
    }
    return trick;
}

int GameState::resolveTrick(const TrickView& trick, TableChange& change)
{
    int winner = 1;
    for (int i = 1; i < seatCount; ++i) {
        if (strengthOfRank(trick.ranks[i]) > strengthOfRank(trick.ranks[seatIndexOf(winner)]))
            winner = i + 1;
    }
    seatToPlay = winner;
    change.trickCollected = true;
    change.trickWinner = winner;
    for (int i = 0; i < trick.count; ++i) {
        int card = trickCards[seatIndexOf(trick.seats[i])];
        change.trickCards[i] = card;
        piles[seatIndexOf(winner)].push_back(card);
        capturedPerSuit[suitOf(card)] += 1;
        trickCards[seatIndexOf(trick.seats[i])] = 0;
    }
    CardMask captured = capturedCards(piles);
    for (int suit = 0; suit < 4; ++suit)
        topOutstanding[suit] = topOutstandingIn(captured, suit);
    lastTrickWinner = winner;
    return winner;
}

int GameState::topOutstandingOf(int suit) const
{
    return topOutstandingIn(capturedCards(piles), suit);
}

bool GameState::isHandOver(TableChange& change)
{
    if (cardsLeft != 0)
        return false;
    for (bool held : inHand) {
        if (held)
            return false;
    }
    handInProgress = false;
    change.status({ StatusKind::EndHand, 0 });
    return true;
}

StatusMessage GameState::showTurn() const
{
    return turnMessage(seatToPlay);
}
