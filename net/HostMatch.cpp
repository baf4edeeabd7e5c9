/*
 * Turns engine state into messages and remote requests into engine moves. A person's card enters
 * through played, which returns the resulting change without telling the table; people hear of it
 * once that change is handed to announce. The match and hand counters move in announce alone, so a
 * change that skips it leaves later deals misnumbered. Seats switch between their own RemoteSeat
 * and the shared computer player.
 */
#include "HostMatch.h"

#include <algorithm>

HostMatch::HostMatch(GameState& state, SeatPlayer& computerPlayer)
    : game(state)
    , computer(&computerPlayer)
{
}

Message HostMatch::dealFor(int seat) const
{
    // With no hand in progress, cards, counts, trick and next keep their zeros; just the numbers
    // and totals are filled in.
    Message deal;
    deal.type = MessageType::Deal;
    deal.match = matches;
    deal.hand = hands;
    if (game.handInProgress) {
        deal.cards = game.handOf(seat);
        for (int other = 1; other <= 4; ++other) {
            std::array<Card, handSize> hand = game.handOf(other);
            deal.counts[other - 1] = static_cast<int>(std::count_if(hand.begin(), hand.end(), [](Card c) { return c > 0; }));
        }
        deal.trick = game.trickCards;
        deal.next = game.trickComplete ? 0 : game.seatToPlay;
    }
    deal.totals = game.matchTotals;
    return deal;
}

void HostMatch::seatTaken(TableHost& host, int seat)
{
    game.setPlayer(seat, remotes[seat - 1]);
    host.sendToPeople(host.seatsMessage());
    if (game.handInProgress)
        host.send(seat, dealFor(seat));
}

void HostMatch::seatLeft(TableHost& host, int seat)
{
    game.setPlayer(seat, *computer);
    host.sendToPeople(host.seatsMessage());
}

bool HostMatch::isRemote(int seat) const
{
    // Compares addresses, not types, so each seat must use its own element of remotes. The range
    // check comes first because seat - 1 indexes that array.
    return seat >= 1 && seat <= seatCount && &game.playerAt(seat) == &remotes[seat - 1];
}

TableChange HostMatch::played(TableHost& host, int seat, int card)
{
    if (!host.isPerson(seat) || !isRemote(seat))
        return TableChange {};
    if (!game.handInProgress || game.seatToPlay != seat || game.trickComplete) {
        host.refuse(seat, reason::notYourTurn);
        return TableChange {};
    }
    if (game.placeOfCard(seat, card) < 0) {
        host.refuse(seat, reason::notInHand);
        return TableChange {};
    }
    TableChange change = game.playFor(seat, card);
    if (!change.cardPlayed) {
        StatusKind kind = change.lastStatus().kind;
        host.refuse(seat, kind == StatusKind::SticksNotAllowed ? reason::sticksNotAllowed : reason::cardNotAllowed);
        // The beep and the reason are the person's, on their own screen.
        return TableChange {};
    }
    return change;
}

void HostMatch::announce(TableHost& host, const TableChange& change)
{
    if (change.matchStarted) {
        ++matches;
        // The next deal goes out as hand 1, since the dealt step below adds one before dealFor
        // reads the count.
        hands = 0;
    }
    if (change.cardPlayed) {
        Message card;
        card.type = MessageType::Card;
        card.seat = change.move.seat;
        card.card = change.move.card;
        // Next is 0 while the trick waits to be collected, and also when this same change
        // collected it: then the trick message below names who plays next.
        card.next = change.trickPending || change.trickCollected || !game.handInProgress ? 0 : game.seatToPlay;
        host.sendToPeople(card);
    }
    if (change.trickCollected) {
        Message trick;
        trick.type = MessageType::Trick;
        trick.winner = change.trickWinner;
        trick.trick = change.trickCards;
        trick.next = game.handInProgress ? game.seatToPlay : 0;
        host.sendToPeople(trick);
    }
    if (change.handScored) {
        Message hand;
        hand.type = MessageType::Hand;
        hand.points = change.handPoints;
        hand.totals = game.matchTotals;
        host.sendToPeople(hand);
    }
    if (change.dealt) {
        ++hands;
        for (int seat = 1; seat <= 3; ++seat)
            host.send(seat, dealFor(seat));
    }
    if (change.matchEnded || change.tableReset) {
        Message match;
        match.type = MessageType::Match;
        match.totals = game.matchTotals;
        match.cancelled = change.tableReset;
        if (change.matchEnded) {
            // Ties share the win: totals 12, 30, 12, 41 give winners true, false, true, false. A
            // reset without a match end leaves all four false.
            int lowest = *std::min_element(game.matchTotals.begin(), game.matchTotals.end());
            for (int seat = 1; seat <= 4; ++seat)
                match.winners[seat - 1] = game.matchTotals[seat - 1] == lowest;
        }
        host.sendToPeople(match);
    }
}

void HostMatch::announceContinue(TableHost& host)
{
    Message message;
    message.type = MessageType::Continue;
    host.sendToPeople(message);
}
