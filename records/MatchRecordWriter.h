// MatchRecordWriter: turns what one operation of the game state did (its
// TableChange) into the record lines of its events, in the order they
// happened: the deal, the card played and by whom, the trick taken, the
// hand's points, the end of the match. The self-play tool writes its output
// with it and the table its record of the running match, so both speak the
// same lines (RecordEvent).
//
// The writer counts the matches and the hands: a change that starts a match
// begins match number + 1 at hand 0, each deal is the next hand.
#pragma once

#include <string>

#include "RecordEvent.h"
#include "rules/GameState.h"

class MatchRecordWriter {
public:
    // Appends the lines of change; game is the state right after it.
    void appendChange(std::string& out, const TableChange& change, const GameState& game);
    // Goes on counting from a match read back: its number and the number of
    // its hand in play.
    void continueFrom(long match, int hand);

    long matchNumber() const { return match; }
    int handNumber() const { return hand; }

private:
    long match = 0;
    int hand = 0;
};
