// GameOptions: the player's choices about play, the one place that reads and
// writes them. The defaults (the member initialisers below) are the behaviour
// the game has without any choice made; each choice is kept as one setting of
// the settings store (util/Settings.h, company and program "Velmarino"), read
// at start and written when the player confirms the Options dialog.
//
// A missing, empty or unreadable setting means its default. A value that does
// not parse is logged once and replaced by the default. A failed write is
// logged; the choices stay in memory for the run.
#pragma once

#include "rules/StepPace.h"

#include <string>

enum class ComputerPlayer {
    Classic, // the fixed rule system
    Strong, // looks ahead by sampling
    Expert, // guesses the hands from the cards shown, solves the endgame
};

struct GameOptions {
    bool markPlayableCards = true;
    bool confirmAbandon = true;
    // The trick the player completes stays for one pause of the computers.
    bool keepPlayerTrick = false;
    // The step does not act while a dialog is open over the table.
    bool pauseWhileDialogOpen = false;
    bool sounds = true;
    bool showMatchSummary = true;
    // Pause between computer cards in tenths of a second: 6 to 24 in steps of 3.
    int pauseTenths = 12;
    ComputerPlayer computerPlayer = ComputerPlayer::Classic;
    // The expert runs a second chain of guesses on a second core.
    bool expertOnTwoCores = false;
    // The name last entered for the best scores.
    std::string lastPlayerName;

    // The step ticks of the pause: 41 at 1.2 s, 20 at 0.6 s, 82 at 2.4 s.
    int pauseTicks() const;
    // The pace and the kept trick for the turn step.
    StepPace stepPace() const;

    // Reads every choice from the settings store; defaults where a value is
    // missing or bad.
    void load();
    // Writes every choice; false (and one log line) when a write failed.
    bool save() const;
};

constexpr int minimumPauseTenths = 6;
constexpr int maximumPauseTenths = 24;
constexpr int pauseTenthsStep = 3;
// The ticks of the default pause of 1.2 s.
constexpr int defaultPauseTicks = 41;
