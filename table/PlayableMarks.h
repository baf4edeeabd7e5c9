// PlayableMarks: on the player's turn a short yellow bar (the card's width,
// 4 pixels high) stands in the free band under each card of the player's row
// that the rules allow, asked of the same legality rule that a click meets.
// No bar stands while it is not the player's turn or no hand runs, nor while
// the trick the player completed waits on the table. The bars
// are drawn on the table itself and erased with the table colour.
#pragma once

#include <array>

#include "rules/Cards.h"

class GameState;
class TableView;

// Which slots of the player's row (0 to 9) may be played now.
std::array<bool, handSize> playableSlots(const GameState& game);

class PlayableMarks {
public:
    // Brings the bars in line with the game: draws the missing, erases the
    // stale. enabled false erases them all.
    void update(const TableView& view, const GameState& game, bool enabled);
    // Draws every bar standing again (after an expose).
    void repaint(const TableView& view) const;
    const std::array<bool, handSize>& standing() const { return drawn; }

    // The bar's offset below the card and its height.
    static constexpr int gap = 3;
    static constexpr int height = 4;

private:
    void paintBar(const TableView& view, int slot, bool on) const;

    std::array<bool, handSize> drawn {};
};
