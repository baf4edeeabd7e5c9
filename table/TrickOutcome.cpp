/*
 * Shows as text cells and one frame who takes a trick and what the piles are worth. The build
 * methods create the controls, after which update can be called at any change of the game: it
 * rewrites only what differs and remembers the framed place, so that repaint can draw it without
 * the game. Pile points are kept as whole numbers of thirds until thirdsText turns them into
 * words, so no fraction is rounded. showBreakdown works from the finished hand's points instead
 * and explains where each came from.
 */
#include "TrickOutcome.h"

#include "TableView.h"

#include "controls/CellControl.h"
#include "controls/ControlBuilder.h"
#include "controls/PanelChildren.h"
#include "rules/GameState.h"
#include "rules/Scoring.h"
#include "rules/SeatName.h"
#include "toolkit/Form.h"
#include "util/Strings.h"
#include "util/Translation.h"

#include <algorithm>

namespace {

// The ranks that count a third of a point: 2, 3 and the figures.
bool countsAThird(Card card)
{
    // Ranks 1 and 4 to 7 give false.
    const int rank = rankOf(card);
    return rank == 2 || rank == 3 || rank >= 8;
}

// One filled pile is enough, so the cells of all seats appear together, and a seat without a trick
// shows 0.
bool anyTrickCollected(const GameState& game)
{
    for (const std::vector<Card>& pile : game.piles)
        if (!pile.empty())
            return true;
    return false;
}

} // namespace

int pileThirds(const GameState& game, Seat seat)
{
    // pilePointsOf already holds each complete three of these cards as a point, so only the
    // remainder is added. Seven such cards alone make 2 points and one card over: 3 * 2 + 7 % 3 =
    // 7 thirds, shown as "2 1/3".
    int thirdCards = 0;
    for (Card card : game.piles[seatIndexOf(seat)])
        thirdCards += countsAThird(card) ? 1 : 0;
    return 3 * game.pilePointsOf(seat) + thirdCards % 3;
}

std::string thirdsText(int thirds)
{
    // 0 gives "0", 2 gives "2/3", 4 gives "1 1/3" and 6 gives "2": a whole part of 0 is left out
    // only when a fraction follows.
    const int whole = thirds / 3;
    const int rest = thirds % 3;
    if (rest == 0)
        return intToString(whole);
    const std::string fraction = intToString(rest) + "/3";
    return whole == 0 ? fraction : intToString(whole) + " " + fraction;
}

void TrickOutcome::build(Form& table, const std::array<CellControl*, seatCount - 1>& seatLabels,
    int buttonsLeft, int playerX, int playerY)
{
    for (Seat seat = 1; seat < humanSeat; ++seat) {
        CellControl* label = seatLabels[seatIndexOf(seat)];
        const Point at = label->getPosition();
        // Beside the label, or under it where the buttons stand close to its
        // right (the seat beside them).
        const bool beside = at.x + label->getWidth() + 1 + pointsWidth <= buttonsLeft;
        // One pixel is kept free between label and cell. For a label at x 100, 60 wide, the cell
        // would run from 161 to 205, so it stands beside with buttonsLeft 205 and goes under with
        // 204.
        const Point place = beside ? Point { at.x + label->getWidth() + 1, at.y }
                                   : Point { at.x, at.y + label->getHeight() + 1 };
        // Under the label the cell takes the label's width, but never less than the points text
        // needs.
        const int width = beside ? pointsWidth : std::max(pointsWidth, label->getWidth());
        cells[seatIndexOf(seat)] = addCell(&table)
                                       .size(width, 18)
                                       .at(place.x, place.y)
                                       .back(0xFFFF00)
                                       .textColour(0xFF0000)
                                       .created();
    }
    // Wider than the other cells because update puts the seat's name before the points here.
    cells[seatIndexOf(humanSeat)] = addCell(&table)
                                        .size(120, 18)
                                        .at(playerX, playerY)
                                        .back(0xFFFF00)
                                        .textColour(0xFF0000)
                                        .align(0)
                                        .created();
    // Nothing is collected yet; update shows the cells when the first pile fills.
    for (CellControl* cell : cells)
        cell->hide();
}

void TrickOutcome::update(const TableView& view, const GameState& game)
{
    const bool shown = game.matchInProgress && anyTrickCollected(game);
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        CellControl* cell = cells[seatIndexOf(seat)];
        // Before build the cells are null, and the frame below is still handled.
        if (!cell)
            continue;
        std::string text = thirdsText(pileThirds(game, seat));
        if (seat == humanSeat)
            text = seatName(seat) + ": " + text;
        // The caption is kept right even while the cell is hidden, so it never appears with an old
        // value. Comparing first spares setting the same text again.
        if (cell->getCaption() != text)
            cell->setCaption(text);
        if (shown && !cell->isVisible())
            cell->show();
        else if (!shown && cell->isVisible())
            cell->hide();
    }
    // The collection hides the trick places, and the frame with them.
    const Place wanted
        = game.handInProgress && game.trickComplete ? trickPlaceOf(takerOf(game.readTrick())) : -1;
    // The frame is drawn only when the place changes. Between two tricks taken at the same place,
    // update must run once with no finished trick, so that framed returns to -1; otherwise the
    // second gets no frame.
    if (wanted == framed)
        return;
    // Stored first, because repaint reads framed.
    framed = wanted;
    repaint(view);
}

void TrickOutcome::repaint(const TableView& view) const
{
    // With outset 0 no pixel outside the card is touched, so nothing on the table around it has to
    // be erased later.
    if (framed >= 0)
        view.drawFrame(framed, 0, frameWidth, frameColour);
}

void TrickOutcome::buildBreakdown(PanelChildren& panel, int x, int y, int step)
{
    // Each cell ends 2 pixels before the panel's right edge: in a panel 300 wide with x 180 it is
    // 118 wide and ends at 298.
    for (int i = 0; i < seatCount; ++i)
        breakdown[i] = addCell(&panel)
                           .size(panel.getWidth() - 2 - x, 18)
                           .at(x, y + step * i)
                           .align(0)
                           .back(panel.getBackColor())
                           .textColour(0x404040)
                           .created();
}

// The hand hands out 21 points, 33 when one seat took them all.
void TrickOutcome::showBreakdown(
    const GameState& game, const std::array<int, seatCount>& handPoints)
{
    // The sum over all seats tells a sweep from a normal hand. One seat's 0 would not, since a
    // seat can also score nothing in a normal hand. In a sweep the seat with 0 is the one that
    // took everything, and the others hold the points.
    int total = 0;
    for (int points : handPoints)
        total += points;
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        CellControl* cell = breakdown[seatIndexOf(seat)];
        if (!cell)
            continue;
        // The last trick's bonus is not looked up but is what the hand's points leave after the
        // cards: 7 points with cards 4 give "last trick 3".
        const int cards = game.pilePointsOf(seat);
        std::string text;
        if (total != handPointsTotal)
            text = handPoints[seatIndexOf(seat)] == 0 ? _("(took them all)") : _("(sweep)");
        else if (seat == game.lastTrickWinner)
            text = "(" + std::string(_("cards")) + " " + intToString(cards) + ", " + _("last trick")
                + " " + intToString(handPoints[seatIndexOf(seat)] - cards) + ")";
        else
            text = "(" + std::string(_("cards")) + " " + intToString(cards) + ")";
        cell->setCaption(text);
    }
}

// The label over the totals is wider than their column, so that "Partita"
// fits at every scale, and stays in the band between the OPTIONS button and
// the first total.
void TrickOutcome::buildColumnLabels(PanelChildren& panel, int x, int y, Form& table, int matchX,
    int matchWidth, int totalsTop, int height)
{
    // TRANSLATORS: the label over the score panel's column of the points of
    // the hand just played.
    handColumnLabel = addCell(&panel, C_("score column", "Hand"))
                          .size(80, 18)
                          .at(x, y)
                          .align(0)
                          .back(0x000000)
                          .textColour(0xFFFFFF)
                          .created();
    // The 40 extra pixels hang over evenly. A column at 500, 60 wide, gives a label 100 wide at
    // 500 + (60 - 100) / 2 = 480, which is 20 more on each side; its lower edge meets the top of
    // the totals.
    const int width = matchWidth + 40;
    // TRANSLATORS: the label over the column of the match totals.
    matchColumnLabel = addCell(&table, C_("score column", "Match"))
                           .size(width, height)
                           .at(matchX + (matchWidth - width) / 2, totalsTop - height)
                           .back(table.getBackColor())
                           .textColour(0xFFFFFF)
                           .created();
}
