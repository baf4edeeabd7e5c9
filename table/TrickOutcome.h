// TrickOutcome: who took each trick and what each seat holds. While a
// finished trick lies on the table (the computers' pause before it is
// collected, or the player's kept trick) the card that takes it is framed in
// yellow on its own outer pixels, as the last-trick look frames it. Beside
// each computer seat's label, and under the player's row, a small cell shows
// the points the seat has taken in this hand, in thirds as the scoring counts
// them ("1 1/3"), from the first collected trick until the next deal; the
// last trick's bonus is the score panel's, which shows beside each seat's
// hand score where it came from: "(cards 4, last trick 3)". Two short
// labels tell the columns apart: "Hand" over the panel's hand scores, at
// the left of its title bar, and "Match" over the match totals beside the
// buttons.
#pragma once

#include "rules/Cards.h"

#include <array>
#include <string>

class CellControl;
class Form;
class GameState;
class PanelChildren;
class TableView;

// The points of a pile in thirds: three for each point of pilePoints, plus
// the third-point cards of an incomplete three.
int pileThirds(const GameState& game, Seat seat);
// "0", "2", "1/3", "1 2/3".
std::string thirdsText(int thirds);

class TrickOutcome {
public:
    // The cells: the computer seats' beside their labels, or under a label
    // whose right side is too close to the buttons (their left edge at
    // buttonsLeft); the player's under the row at (x, y).
    void build(Form& table, const std::array<CellControl*, seatCount - 1>& seatLabels,
        int buttonsLeft, int playerX, int playerY);
    // The score panel's breakdown, one cell right of each seat's hand score
    // (top of the first row y, rows step apart): the points of the cards
    // taken, the last trick's bonus, the sweep.
    void buildBreakdown(PanelChildren& panel, int x, int y, int step);
    void showBreakdown(const GameState& game, const std::array<int, seatCount>& handPoints);
    // The column labels: "Hand" in the panel's title bar at (x, y), built
    // after the title so that it is painted over it; "Match" on the table
    // in the band of height pixels above the totals, centred over the
    // column at matchX, matchWidth wide.
    void buildColumnLabels(PanelChildren& panel, int x, int y, Form& table, int matchX,
        int matchWidth, int totalsTop, int height);
    CellControl* handLabel() const { return handColumnLabel; }
    CellControl* matchLabel() const { return matchColumnLabel; }
    CellControl* breakdownCell(Seat seat) const { return breakdown[seatIndexOf(seat)]; }
    // Brings the frame and the cells in line with the game.
    void update(const TableView& view, const GameState& game);
    // Draws the frame again (after an expose or a restored look).
    void repaint(const TableView& view) const;

    CellControl* pointsCell(Seat seat) const { return cells[seatIndexOf(seat)]; }
    // The trick place framed now, -1 when none.
    Place framedPlace() const { return framed; }

    static constexpr int64_t frameColour = 0xFFFF00;
    static constexpr int frameWidth = 2;
    // Wide enough for the longest points text, "20 2/3", with the border.
    static constexpr int pointsWidth = 44;

private:
    std::array<CellControl*, seatCount> cells {};
    std::array<CellControl*, seatCount> breakdown {};
    CellControl* handColumnLabel = nullptr;
    CellControl* matchColumnLabel = nullptr;
    Place framed = -1;
};
