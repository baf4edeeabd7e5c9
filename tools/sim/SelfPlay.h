// Plays whole matches on a GameState through the same operations the table
// form calls: the human seat by its press, the computer seats by timer ticks.
// Every event is written as one JSON line to the output.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "SimOptions.h"
#include "records/MatchRecordWriter.h"
#include "rules/GameState.h"

class SelfPlay {
public:
    SelfPlay(const SimOptions& options, std::FILE* output);

    // Plays one match to its end; false when the game stopped making
    // progress (which the rules never allow).
    bool playMatch();
    void writeSummary(double seconds);

private:
    // The hand place the human seat presses.
    int humanPlace() const;
    bool playHand();
    // Adds the change's lines; writes out when enough is collected.
    void writeChange(const TableChange& change);
    void countWinners();
    void flush();

    SimOptions options;
    std::FILE* output;
    GameState game;
    long matchNumber = 0;
    long hands = 0;
    long humanWins = 0;
    std::array<double, 4> pointSums {};
    std::array<long, 4> matchesWon {};
    MatchRecordWriter writer;
    std::string line;
};
