// MatchReplay: rebuilds a match from its record by the rules. Every event is
// applied to a fresh GameState through the operations the table calls (the
// human's press, the computer's step), and every event must be the one the
// rules allow at that point: a deal of a whole deck that passes the redeal
// rule when a hand is due, a card that the seat to play holds and may play, a
// trick and a hand score and totals exactly as the rules decide them, the end
// of the match only when the rules end it. A record that breaks any of this
// is refused as damaged, whole; nothing of it is played from.
//
// The text after the last line end is a line cut short by a crash or a power
// cut while it was written: it is dropped and the match stands at the event
// before it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "rules/GameState.h"

enum class ReplayOutcome {
    Nothing, // no whole event: there is no match to take up
    Resumable, // a match in progress, rebuilt
    Ended, // the record ends with the end of its match
    Damaged, // does not parse or does not replay by the rules
};

struct MatchReplay {
    ReplayOutcome outcome = ReplayOutcome::Nothing;
    // For Damaged: the line (from 1) and what is wrong with it, for the log.
    int badLine = 0;
    std::string problem;
    // The whole events read, and the bytes they take: a record goes on after
    // them once a cut line is dropped.
    int events = 0;
    size_t wholeLength = 0;
    bool lastLineCut = false;
    // The numbers of the match and of its hand in play, and the points of the
    // hand last scored (shown while its score panel is open).
    long match = 0;
    int hand = 0;
    std::array<int, 4> lastHandPoints {};
};

// The largest record a match can leave (a match has at most ten hands of 52
// events); a longer text is damaged unread.
constexpr size_t maximumRecordSize = 256 * 1024;

// Replays text into game, which must be fresh. On Resumable game holds the
// match as it stood after the last whole event (a trick whose fourth card is
// down and not yet taken stays pending for the step); on any other outcome
// game is unspecified.
MatchReplay replayMatch(const std::string& text, GameState& game);

// Gives table the match replayed into replayed, keeping the table's own
// choices of pace, kept trick and computer player; the step starts counting
// its pause afresh.
void takeUpReplayedMatch(GameState& table, const GameState& replayed);
