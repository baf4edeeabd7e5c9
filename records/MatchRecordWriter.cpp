/*
 * Turns one table change into event lines appended to out, numbering matches and hands as it goes.
 * The flags are tested in the order of play, from deal to end of match, so one change may give
 * several lines or none.
 */
#include "MatchRecordWriter.h"

#include <algorithm>

void MatchRecordWriter::appendChange(
    std::string& out, const TableChange& change, const GameState& game)
{
    RecordEvent event;
    if (change.matchStarted) {
        ++match;
        hand = 0;
    }
    if (change.dealt) {
        event.type = RecordEventType::Deal;
        event.match = match;
        event.hand = ++hand;
        // The smaller of the two sizes bounds the copy, so neither deck is overrun.
        std::copy_n(
            game.deck.begin(), std::min(game.deck.size(), event.deck.size()), event.deck.begin());
        appendRecordEvent(out, event);
    }
    if (change.cardPlayed) {
        event.type = RecordEventType::Play;
        event.seat = change.move.seat;
        event.card = change.move.card;
        appendRecordEvent(out, event);
    }
    if (change.trickCollected) {
        event.type = RecordEventType::Trick;
        event.winner = change.trickWinner;
        event.cards = change.trickCards;
        appendRecordEvent(out, event);
    }
    if (change.handScored) {
        event.type = RecordEventType::Hand;
        event.points = change.handPoints;
        event.totals = game.matchTotals;
        appendRecordEvent(out, event);
    }
    if (change.matchEnded) {
        event.type = RecordEventType::Match;
        event.totals = game.matchTotals;
        event.result = change.result;
        appendRecordEvent(out, event);
    }
}

void MatchRecordWriter::continueFrom(long matchNumber, int handNumber)
{
    // After continueFrom(2, 3) the next deal is hand 4 of match 2; a new match would be number 3
    // and start at hand 1.
    match = matchNumber;
    hand = handNumber;
}
