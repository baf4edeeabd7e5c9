// GameOptions: the player's choices, the one object that holds them at run
// time and the one place that reads and writes them. Every choice is one row
// of one table of fields (optionFields: the setting's key, the member, its
// default and its codec), which load, save and the defaults all walk. The
// engine (stepPace), the play aids, the sound switch and the dialogs ask this
// object.
//
// Stored choices are settings of the settings store (util/Settings.h, company
// and program "Velmarino"), read at start and written when the player
// confirms the Options dialog. A missing, empty or unreadable setting means
// its default (a damaged file, one that is empty, cut, too large or not a
// regular file, is logged once by the store and left as it is). A value that
// does not parse is logged as a short escaped excerpt and replaced by the
// default. A setting holds exactly the value written, line feeds inside it
// included. A failed write is logged once per file; the choices stay in
// memory for the run. A few switches have no key: they hold for the run and
// are never stored.
#pragma once

#include "rules/StepPace.h"

#include <string>
#include <vector>

enum class ComputerPlayer {
    Classic, // the fixed rule system
    Strong, // looks ahead by sampling
    Expert, // guesses the hands from the cards shown, solves the endgame
};

// A window size in device pixels; 0 x 0 for none.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize& other) const
    {
        return width == other.width && height == other.height;
    }
};

// The sizes a stored window size may have (from the table at scale 1 down to
// a quarter of it, up to a large screen).
constexpr int minimumWindowSide = 200;
constexpr int maximumWindowSide = 16384;

struct GameOptions {
    // Every choice at its default.
    GameOptions();

    // A bar under each card the rules allow on the player's turn.
    bool markPlayableCards {};
    // The player's row shown sorted by suit and strength; off shows it in
    // the order dealt. Only the view changes: the hand keeps its order.
    bool sortMyCards {};
    // CANCEL asks "Abandon this match?" before a running match is dropped.
    bool confirmAbandon {};
    // The trick the player completes stays for one pause of the computers.
    bool keepPlayerTrick {};
    // The step does not act while a dialog is open over the table.
    bool pauseWhileDialogOpen {};
    // The beep and every sound file; off keeps them silent.
    bool sounds {};
    bool showMatchSummary {};
    // A played card glides to its trick place and a taken trick slides
    // towards its taker; off, the cards jump as they always did.
    bool animateCards {};
    // Pause between computer cards in tenths of a second: 6 to 24 in steps of 3.
    int pauseTenths {};
    ComputerPlayer computerPlayer {};
    // The expert runs a second chain of guesses on a second core.
    bool expertOnTwoCores {};
    // The expert's chains of guesses: two on two cores when chosen.
    int expertChains() const { return expertOnTwoCores ? 2 : 1; }
    // The name last entered for the best scores.
    std::string lastPlayerName;
    // The table window's size as the player left it; none until the player
    // resized it.
    WindowSize windowSize;

    // For the run only. The right button or L held shows the last trick.
    bool lastTrickLook {};
    // Arrows, Home and End select a card, Return or space plays it, the
    // digits play a slot of the row; Continue takes the focus.
    bool keyboardPlay {};
    // The exit and abandon questions open on NO, and Escape closes them.
    bool questionKeys {};

    // The step ticks of the pause: 41 at 1.2 s, 20 at 0.6 s, 82 at 2.4 s.
    int pauseTicks() const;
    // The pace and the kept trick for the turn step.
    StepPace stepPace() const;

    // Reads every stored choice from the settings store; defaults where a
    // value is missing or bad, and for the choices of the run.
    void load();
    // Writes every stored choice; false (and one log line) when a write
    // failed.
    bool save() const;
    // Writes only the stored choices that differ from before, so that another
    // game in the same folder keeps the choices this one did not change.
    bool saveChanges(const GameOptions& before) const;

private:
    bool writeFields(const GameOptions* before) const;
};

// One choice: the setting's key (nullptr for a choice of the run only), its
// default as it is stored, and the codec between the member and the stored
// text (decode is false, and leaves the member, for a text that does not
// parse).
struct OptionField {
    const char* key;
    const char* defaultText;
    bool (*decode)(GameOptions& options, const std::string& text);
    std::string (*encode)(const GameOptions& options);
};

// Every choice, in the order they are stored.
const std::vector<OptionField>& optionFields();

constexpr int minimumPauseTenths = 6;
constexpr int maximumPauseTenths = 24;
constexpr int pauseTenthsStep = 3;
// The ticks of the default pause of 1.2 s.
constexpr int defaultPauseTicks = 41;
