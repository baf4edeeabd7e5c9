// LastTrickView: while the player holds the right button or L, the four
// cards of the last collected trick stand on the trick places, the card that
// took it is framed in yellow and the status line names the taker. Ending the
// look puts back each trick place's picture, card and visibility and the
// status caption as they were, so the table returns pixel for pixel.
#pragma once

#include <array>
#include <string>

#include "rules/GameState.h"
#include "toolkit/ServerImage.h"

class TableView;

class LastTrickView {
public:
    bool isShowing() const { return showing; }
    // Shows the last trick of the hand on the table; false, and nothing
    // changes, before the first trick of a hand or while it already shows.
    bool show(TableView& view, const GameState& game);
    // Puts the table back as it was before show; nothing when not showing.
    void restore(TableView& view);
    // Draws the taker's frame again (after an expose repainted the places).
    void paintMark(const TableView& view) const;

    // The place of the card that took the trick while showing, else -1.
    int takerPlace() const { return showing ? markedPlace : -1; }

private:
    struct SavedPlace {
        bool visible = false;
        std::string value;
        ServerImage* image = nullptr;
    };
    std::array<SavedPlace, seatCount> saved {};
    std::string savedStatus;
    Place markedPlace = -1;
    bool showing = false;
};

// The status caption naming who took the last trick ("You took the last
// trick", "PC 2 took the last trick").
std::string lastTrickTakerText(Seat seat);
