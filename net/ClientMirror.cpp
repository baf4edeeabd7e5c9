/*
 * Replays the host's messages on a local GameState and returns what the window has to show. apply
 * picks a handler by message type, and the handlers turn host seats into local ones before using
 * them on the game. A deal rebuilds the hand and sets handInProgress, without which cards and
 * tricks are ignored. A full trick stays on the table until the host's trick message resolves it,
 * and hand and match messages then bring the scores. shownMatch carries over between deals to tell
 * a new match from a continued one.
 */
#include "ClientMirror.h"

#include "util/DiagnosticLog.h"

int ClientMirror::localSeatOf(int hostSeat) const
{
    // With four seats and mySeat 2, host seat 2 gives 7 % 4 + 1 = 4 and host seat 3 gives 8 % 4 +
    // 1 = 1. A 0 would also come out as a real seat, so a next of 0 is tested for before turning.
    return (hostSeat - mySeat + 2 * seatCount - 1) % seatCount + 1;
}

int ClientMirror::hostSeatOf(int localSeat) const
{
    // Undoes localSeatOf: with mySeat 2, local seat 1 gives 2 % 4 + 1 = 3.
    return (localSeat + mySeat - 1) % seatCount + 1;
}

// Reorders a per-seat array from host to local order; with mySeat 2, host seat 3's entry moves to
// local seat 1.
template <typename T>
std::array<T, 4> ClientMirror::turned(const std::array<T, 4>& bySeat) const
{
    std::array<T, 4> local {};
    for (int seat = 1; seat <= seatCount; ++seat)
        local[seatIndexOf(localSeatOf(seat))] = bySeat[seatIndexOf(seat)];
    return local;
}

std::array<std::string, 4> ClientMirror::localNames(const Message& seats) const
{
    return turned(seats.names);
}

TableChange ClientMirror::apply(const Message& message, GameState& game)
{
    switch (message.type) {
    case MessageType::Deal:
        return applyDeal(message, game);
    case MessageType::Card:
        return applyCard(message, game);
    case MessageType::Trick:
        return applyTrick(message, game);
    case MessageType::Hand:
        return applyHand(message, game);
    case MessageType::Match:
        return applyMatch(message, game);
    default:
        return TableChange {};
    }
}

// A deal, or the table as it stands for a player who comes back: the own
// cards face up, as many backs in the others' hands as they hold, the cards
// lying on the trick places.
TableChange ClientMirror::applyDeal(const Message& message, GameState& game)
{
    TableChange change;
    // shownMatch goes back to -1 when a match ends or is cancelled; further deals within one match
    // do not report a start.
    if (message.match != shownMatch) {
        change.matchStarted = true;
        shownMatch = message.match;
    }
    game.dealCards();
    game.matchInProgress = true;
    game.handCards = {};
    game.inHand = {};
    // The host collects every trick; the mirror's step never does.
    game.trickComplete = false;
    std::array<int, 4> counts = turned(message.counts);
    std::array<int, 4> table = turned(message.trick);
    int inHands = 0;
    for (int seat = 1; seat <= seatCount; ++seat) {
        const Place first = firstSlotOf(seat);
        for (int k = 0; k < handSize; ++k) {
            if (seat == humanSeat) {
                game.handCards[first + k] = message.cards[k];
                game.inHand[first + k] = message.cards[k] != 0;
            } else {
                // Backs fill the lowest slots, so a count of 3 sets the first three; applyCard
                // takes them away again from the top.
                game.inHand[first + k] = k < counts[seatIndexOf(seat)];
            }
        }
        inHands += seat == humanSeat ? 0 : counts[seatIndexOf(seat)];
    }
    // The own hand is counted from its nonzero cards, the others from counts; cards on the table
    // are not part of cardsLeft.
    for (int card : message.cards)
        inHands += card != 0 ? 1 : 0;
    game.cardsLeft = inHands;
    game.trickCards = table;
    game.ledSuit = noSuit;
    int onTable = 0;
    for (int card : table)
        onTable += card != 0 ? 1 : 0;
    const int next = message.next == 0 ? 0 : localSeatOf(message.next);
    if (onTable > 0 && next > 0) {
        // Steps back from the next seat by the cards already played: next 3 with two on the table
        // gives (3 - 1 - 2 + 8) % 4 + 1 = 1, so seat 1 led and its card sets the suit.
        const int leader = (next - 1 - onTable + 2 * seatCount) % seatCount + 1;
        if (table[seatIndexOf(leader)] != 0)
            game.ledSuit = suitOf(table[seatIndexOf(leader)]);
    }
    game.seatToPlay = next;
    game.handInProgress = true;
    game.matchTotals = turned(message.totals);
    change.dealt = true;
    if (next > 0)
        change.status(game.showTurn());
    return change;
}

// Another seat's card takes the place of its last card still in hand, so the
// fan closes over it; the own card leaves its own slot.
TableChange ClientMirror::applyCard(const Message& message, GameState& game)
{
    TableChange change;
    const int seat = localSeatOf(message.seat);
    if (!game.handInProgress)
        return change;
    Place place = -1;
    const Place first = firstSlotOf(seat);
    if (seat == humanSeat) {
        place = game.placeOfCard(seat, message.card);
    } else {
        for (Place slot = first + handSize - 1; slot >= first && place < 0; --slot)
            if (game.inHand[slot])
                place = slot;
        // The deal left no card value behind a back, so the played card is filled in before
        // playCard is called on the place.
        if (place >= 0)
            game.handCards[place] = message.card;
    }
    if (place < 0) {
        writeLog("WARNING the host played a card this table cannot place");
        return change;
    }
    game.seatToPlay = seat;
    change.cardPlayed = true;
    change.move = game.playCard(place);
    if (message.next != 0) {
        game.seatToPlay = localSeatOf(message.next);
        change.status(game.showTurn());
    } else {
        // The host collects the trick; the mirror's own step must not, so
        // trickComplete stays false and the turn is nobody's meanwhile.
        game.seatToPlay = 0;
        change.trickPending = game.readTrick().count == seatCount;
    }
    return change;
}

TableChange ClientMirror::applyTrick(const Message& message, GameState& game)
{
    TableChange change;
    TrickView trick = game.readTrick();
    if (!game.handInProgress || trick.count != seatCount)
        return change;
    const int winner = game.resolveTrick(trick, change);
    // A differing winner is only logged; who leads next is still taken from the message.
    if (winner != localSeatOf(message.winner))
        writeLog("WARNING the host's trick winner differs from the table's");
    game.ledSuit = noSuit;
    if (message.next != 0) {
        game.seatToPlay = localSeatOf(message.next);
        change.status(game.showTurn());
    } else {
        game.isHandOver(change);
    }
    return change;
}

TableChange ClientMirror::applyHand(const Message& message, GameState& game)
{
    TableChange change;
    game.handInProgress = false;
    game.matchTotals = turned(message.totals);
    change.handScored = true;
    change.handPoints = turned(message.points);
    return change;
}

TableChange ClientMirror::applyMatch(const Message& message, GameState& game)
{
    if (message.cancelled) {
        shownMatch = -1;
        return game.cancelMatch();
    }
    TableChange change;
    game.matchTotals = turned(message.totals);
    game.handInProgress = false;
    game.matchInProgress = false;
    change.matchEnded = true;
    // winners is in the host's order, so it is indexed by mySeat, not by the local seat.
    change.result = message.winners[seatIndexOf(mySeat)] ? MatchResult::Won : MatchResult::Lost;
    change.status({ change.result == MatchResult::Won ? StatusKind::YouWon : StatusKind::YouLost, 0 });
    shownMatch = -1;
    return change;
}
