// KeyboardPlay: the player's row played from the keyboard. Each turn of the
// player opens with the first card the rules allow selected. On the player's
// turn Left and Right move a selection over the cards still in the row (a
// white frame around the card, played slots skipped), Home and End go to the
// ends, Return or space plays the selected card through the same path as a
// click on it, and the digits 1 to 9 and 0 play the card in the first to
// tenth slot of the row. Left, right, first and the digits count the row as
// it is shown (TableView::rowOrder); the selection and the slots handed back
// are slots of the hand. Return belongs to a focused button instead, so
// START, INFO, EXIT and Continue stay reachable with Tab; moving the
// selection takes the focus off the buttons, so the next Return plays.
#pragma once

#include "toolkit/Keys.h"

#include <cstdint>

class GameState;
class TableView;

class KeyboardPlay {
public:
    // What a key did: whether it was one of the row's keys, and the hand
    // slot to play (-1 for none), which the table plays through the same
    // path as a click on it.
    struct KeyResult {
        bool used = false;
        int slotToPlay = -1;
    };
    // Acts on a key pressed on the table.
    KeyResult keyDown(TableView& view, const GameState& game, Keysym keysym);
    // Brings the frame in line with the game: it stands around the selected
    // card on the player's turn only; a selected card that has been played
    // hands the selection to its nearest neighbour. enabled false erases it.
    void update(const TableView& view, const GameState& game, bool enabled);
    // Selects a slot still held (the hint), as the arrows would.
    void select(TableView& view, const GameState& game, int slot);
    // Drops the selection and its frame.
    void deselect(const TableView& view, const GameState& game);
    // The keys that act on the selection: Return, space, the arrows, Home, End.
    static bool usesSelection(Keysym keysym);
    // The frame of a hinted card is blue instead of white.
    void showAsHint(const TableView& view, bool on);
    // The key that played the hand's last card is still down: Continue takes
    // the focus once it is let go (releaseEndsHand), so that one press does
    // not also pass the score panel.
    void awaitReleaseAfterHand() { continueAfterRelease = true; }
    // True once, for the release of a row key after awaitReleaseAfterHand.
    bool releaseEndsHand(Keysym keysym);
    // Erases the frame and keeps the selection: the next update draws it
    // again where the selected card stands then.
    void eraseFrame(const TableView& view);
    // Draws the frame again (after an expose).
    void repaint(const TableView& view) const;

    // The selected hand slot (0 to 9), -1 before any selection.
    int selectedSlot() const { return selected; }
    // The slot framed on the screen, -1 when none.
    int framedSlot() const { return drawnSlot; }

    static constexpr int frameWidth = 2;
    static constexpr int64_t hintColour = 0x1E50FF;

private:
    bool moveSelection(TableView& view, const GameState& game, Keysym keysym);
    void paintFrame(const TableView& view, int slot, bool on) const;
    void startTurn(const TableView& view, const GameState& game);

    int selected = -1;
    bool hinted = false;
    // The last update found the player's turn (with the aid on).
    bool onTurn = false;
    int turnCardsLeft = -1;
    int drawnSlot = -1;
    bool continueAfterRelease = false;
};

// The shown slot that a digit key plays (1 to 9 the first nine, 0 the
// tenth), -1 for any other key.
int slotOfDigitKey(Keysym keysym);
