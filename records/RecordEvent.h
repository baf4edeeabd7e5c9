// RecordEvent: one event of a match as one line of JSON, the form shared by
// the self-play tool's output and the record the game keeps of a running
// match. Each event is one object on one line, its keys in a fixed order:
//
//   {"type":"deal","match":1,"hand":1,"deck":[24,7,...,33]}
//   {"type":"play","seat":2,"card":4}
//   {"type":"trick","winner":1,"cards":[10,4,5,6]}
//   {"type":"hand","points":[5,3,13,0],"totals":[5,3,13,0]}
//   {"type":"match","totals":[51,30,40,35],"result":"won"}
//
// appendRecordEvent writes exactly that form. parseRecordEvent reads a line
// strictly: it must be valid JSON whose values lie in their ranges and whose
// text is the very one appendRecordEvent writes for them (no other spacing,
// order, extra key or number form), so a damaged line is refused rather than
// half understood.
#pragma once

#include <array>
#include <string>

#include "rules/MatchResult.h"

enum class RecordEventType { Deal, Play, Trick, Hand, Match };

struct RecordEvent {
    RecordEventType type = RecordEventType::Deal;
    // Deal: the match's number in its run (from 1), the hand's number in the
    // match (from 1) and the deck in dealt order.
    long match = 0;
    int hand = 0;
    std::array<int, 40> deck {};
    // Play: the seat (1 to 4) and its card (1 to 40).
    int seat = 0;
    int card = 0;
    // Trick: the winner and the four cards in trick-place order, seat 1 first.
    int winner = 0;
    std::array<int, 4> cards {};
    // Hand: the seats' points of the hand; hand and match: the totals.
    std::array<int, 4> points {};
    std::array<int, 4> totals {};
    // Match: won or lost.
    MatchResult result = MatchResult::GoesOn;
};

// The longest line a record event can take, its line end included; a longer
// line is refused unread.
constexpr size_t maximumRecordLine = 512;

// Appends the event's line, its "\n" included.
void appendRecordEvent(std::string& out, const RecordEvent& event);

// Reads one line (without its "\n"); false, with event unspecified, for
// anything appendRecordEvent does not write.
bool parseRecordEvent(const std::string& line, RecordEvent& event);
