// MatchStatistics: the record of the player's play, kept between runs in the
// settings store (util/Settings.h, company and program "Velmarino", one
// setting per count). Only what was played to its end counts: a hand when it
// is scored, a match when it is won or lost. A match given up before its end
// counts once as abandoned (never as played) and ends the current run of
// wins. A count stops at the largest int instead of wrapping.
//
// Several games may share the folder: each record operation changes the
// counts here and is remembered until save, which, holding the records' lock
// (util/FileLock.h), reads the counts on disk now, applies the remembered
// changes to them, writes the counts that changed, and takes the result as
// its own. So no game overwrites what another has counted.
//
// A stored value that is not a count counts from 0; load names every such
// value, as a short escaped excerpt, in one log line and keeps the others (a
// file that is empty, cut or not a regular file is logged by the store). A
// failed write is logged once per object; the counts stay in memory for the
// run, and the changes are tried again at the next save unless some count was
// already written (so none is counted twice).
#pragma once

#include "rules/MatchResult.h"

#include <array>
#include <string>
#include <vector>

struct MatchStatistics {
    int matchesPlayed = 0;
    int matchesWon = 0;
    int matchesLost = 0;
    int matchesAbandoned = 0;
    int handsPlayed = 0;
    // Hands in which the player took all 21 points.
    int handsTakenWhole = 0;
    int largestMargin = 0;
    int currentRun = 0;
    int longestRun = 0;

    // A scored hand with the points of seats 1 to 4 after the sweep rule.
    void recordHand(const std::array<int, seatCount>& handPoints);
    // A match played to its end; margin counts for a win only.
    void recordMatch(MatchResult result, int margin);
    void recordAbandoned();
    // Every count back to 0.
    void reset();

    // Reads the counts; a bad value counts from 0 (logged).
    void load();
    // Adds the changes recorded since the last save to the counts on disk
    // (see above); false when a write failed (logged once).
    bool save();

    bool operator==(const MatchStatistics& other) const;

private:
    struct Change {
        enum Kind { Hand, Match, Abandoned, Reset } kind;
        std::array<int, seatCount> handPoints;
        MatchResult result;
        int margin;
    };
    void apply(const Change& change);
    void zero();
    // Reads the stored counts; the settings that hold no count are listed
    // in bad.
    void readCounts(std::string& bad);

    std::vector<Change> unsaved;
    bool saveFailureLogged = false;
};

// True when the hand points show the player took all 21: the sweep rule gave
// the player 0 and every other seat 11.
bool playerTookAll(const std::array<int, seatCount>& handPoints);
