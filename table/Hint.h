// Hint: H on the player's turn selects the card a computer player would
// choose for the player (the expert's when Expert is the chosen level, else
// the strong player's) with the selection frame of keyboard play, blue while
// the hint stands so that it shows between white cards, and names it in the
// status line ("Hint: the 4 of cups"), until the next key or click. A key that acts on
// the selection (Return or space plays the hinted card, the arrows move on from
// it) keeps it; any other key or a click drops it with the hint.
#pragma once

#include "toolkit/Keys.h"

#include <string>

class GameState;
class KeyboardPlay;
class TableView;

class Hint {
public:
    bool isShown() const { return shown; }
    // Who gives the hint: the expert with that many chains of guesses, or
    // with 0 the strong player.
    void setExpertChains(int chains) { expertChains = chains; }
    void show(TableView& view, const GameState& game, KeyboardPlay& selection);
    // Puts the status line back; the selection goes too unless keepSelection.
    void end(TableView& view, const GameState& game, KeyboardPlay& selection,
        bool keepSelection = false);
    // Any key but H ends a hint first, so a key that changes the table
    // (Return playing the hinted card) finds the status line as it was.
    void keyDown(TableView& view, const GameState& game, KeyboardPlay& selection, Keysym keysym);

private:
    bool shown = false;
    int expertChains = 0;
    std::string statusBefore;
};
