/*
 * Plays cards and settles tricks. Clicks and computer choices both end in playFor, which checks
 * turn and legality, lets playCard move the card, and then passes the turn or closes the trick. A
 * full trick is either left lying until collectTrick or settled by collectAtOnce; both use
 * resolveTrick, which gives the cards to the taker and makes it the next leader. isHandOver then
 * decides whether to score.
 */
#include "GameState.h"

#include "CardMask.h"

#include "Cards.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"

static CardMask capturedCards(const std::array<std::vector<Card>, seatCount>& piles)
{
    CardMask captured = 0;
    for (const std::vector<Card>& pile : piles)
        captured |= maskOfSlots(pile);
    return captured;
}

PlayVerdict GameState::isLegal(Seat seat, Card card) const
{
    // The array returned by handOf lives until the whole expression ends, so its data pointer is
    // valid during the call.
    return legalityOf(card, ledSuit, cardsLeft, hasNoCardOfSuit(handOf(seat).data(), ledSuit));
}

TableChange GameState::humanCardClicked(Place place)
{
    return placePressed(humanSeat, place);
}

TableChange GameState::placePressed(Seat seat, Place place)
{
    // The range tests come first so that inHand is read only at a place of this seat.
    if (seat < 1 || seat > seatCount || place < firstSlotOf(seat)
        || place >= firstSlotOf(seat) + handSize || !inHand[place])
        return TableChange {};
    return playFor(seat, handCards[place]);
}

TableChange GameState::playFor(Seat seat, Card card)
{
    TableChange change;
    if (!handInProgress || seat != seatToPlay || trickComplete)
        return change;
    const bool asked = playerAt(seat).decidesWhenAsked();
    const Place place = placeOfCard(seat, card);
    // A card the seat does not hold is refused before the suit rule is consulted.
    const PlayVerdict verdict = place < 0 ? PlayVerdict::CardNotAllowed : isLegal(seat, card);
    if (verdict != PlayVerdict::Allowed) {
        // The computer players only offer legal cards, so their refusal is a
        // fault; a person hears it and reads the reason.
        if (asked || place < 0) {
            writeLog("WARNING seat " + intToString(seat) + " chose card " + intToString(card)
                + ", which it may not play");
        } else {
            change.beep = true;
            change.status(refusalMessage(verdict));
        }
        return change;
    }
    change.cardPlayed = true;
    change.move = playCard(place);
    if (readTrick().count < seatCount) {
        // Seat 2 passes to 3, and seat 4 wraps to 4 % 4 + 1 = 1.
        seatToPlay = seat % seatCount + 1;
        change.status(showTurn());
    } else if (asked || keepHumanTrick) {
        // While this is set playFor refuses cards; stepGame collects the trick after its pause.
        trickComplete = true;
        change.trickPending = true;
    } else {
        collectAtOnce(change);
    }
    return change;
}

void GameState::collectAtOnce(TableChange& change)
{
    // readTrick compares suits with ledSuit, so ledSuit may be cleared only after the trick is
    // read.
    resolveTrick(readTrick(), change);
    ledSuit = noSuit;
    if (isHandOver(change))
        scoreHand(change);
    else
        change.status(showTurn());
}

CardMove GameState::playCard(Place place)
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
    // The index is taken before cardsLeft drops: with 37 cards left the card is recorded at 3.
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
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const Card card = trickCards[seatIndexOf(seat)];
        if (card == 0)
            continue;
        // A card off the led suit enters as rank 0, so its real rank never reaches takerOf.
        trick.ranks[trick.count] = suitOf(card) == ledSuit ? rankOf(card) : 0;
        trick.seats[trick.count] = seat;
        trick.count += 1;
    }
    return trick;
}

// Needs a full trick: only then does index i belong to seat i + 1. On equal strength the lower
// seat stays the winner.
Seat takerOf(const TrickView& trick)
{
    Seat winner = 1;
    for (int i = 1; i < seatCount; ++i) {
        if (strengthOfRank(trick.ranks[i]) > strengthOfRank(trick.ranks[seatIndexOf(winner)]))
            winner = i + 1;
    }
    return winner;
}

int GameState::resolveTrick(const TrickView& trick, TableChange& change)
{
    const Seat winner = takerOf(trick);
    seatToPlay = winner;
    change.trickCollected = true;
    change.trickWinner = winner;
    for (int i = 0; i < trick.count; ++i) {
        const Card card = trickCards[seatIndexOf(trick.seats[i])];
        change.trickCards[i] = card;
        // Cards are pushed in seat order, which lastTrick relies on.
        piles[seatIndexOf(winner)].push_back(card);
        capturedPerSuit[suitOf(card)] += 1;
        trickCards[seatIndexOf(trick.seats[i])] = 0;
    }
    // Computed after the pushes so that topOutstanding takes this trick into account.
    CardMask captured = capturedCards(piles);
    for (int suit = 0; suit < suitCount; ++suit)
        topOutstanding[suit] = topOutstandingIn(captured, suit);
    lastTrickWinner = winner;
    return winner;
}

int GameState::topOutstandingOf(int suit) const
{
    return topOutstandingIn(capturedCards(piles), suit);
}

// The last four cards of the taker's pile are the last trick, in trick-place
// order, as the collection put them there.
bool GameState::lastTrick(std::array<Card, seatCount>& cards) const
{
    const Seat taker = lastTrickWinner;
    if (taker < 1 || taker > seatCount)
        return false;
    const std::vector<Card>& pile = piles[seatIndexOf(taker)];
    if (pile.size() < static_cast<size_t>(seatCount))
        return false;
    // A reset table has only zeros in handCards, while piles may still hold cards of the cancelled
    // hand.
    bool dealt = false;
    for (Card card : handCards)
        dealt = dealt || card != 0;
    if (!dealt)
        return false;
    for (int i = 0; i < seatCount; ++i)
        cards[i] = pile[pile.size() - seatCount + i];
    return true;
}

// Not a plain test: when the hand is over it also clears handInProgress, which stops playFor and
// stepGame.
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
