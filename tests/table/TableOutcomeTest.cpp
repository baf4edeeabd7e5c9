// Every trick's outcome on the table, over a whole match played through the
// table: the taker's card framed while a finished trick lies there, and the
// points beside each seat in agreement with the rules' own scoring.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "rules/Cards.h"
#include "table/TrickOutcome.h"
#include "toolkit/DrawingSurface.h"

#include <cstdlib>
#include <string>

namespace {

// The thirds a pile holds, counted card by card: the ace of sticks 33, the
// other aces 3, the 2s, 3s and figures 1.
int rawThirds(const std::vector<Card>& pile)
{
    int thirds = 0;
    for (Card card : pile) {
        const int rank = rankOf(card);
        if (rank == 1)
            thirds += suitOf(card) == stickSuit ? 33 : 3;
        else if (rank == 2 || rank == 3 || rank >= 8)
            thirds += 1;
    }
    return thirds;
}

// "Player: 1 2/3" or "1 2/3" or "2/3" or "4" back to thirds; -1 when it
// does not read.
int thirdsOfCaption(std::string text)
{
    const size_t colon = text.rfind(": ");
    if (colon != std::string::npos)
        text = text.substr(colon + 2);
    int whole = 0;
    int rest = 0;
    const size_t slash = text.find("/3");
    if (slash == std::string::npos)
        return text.empty() ? -1 : std::atoi(text.c_str()) * 3;
    const size_t space = text.find(' ');
    if (space != std::string::npos) {
        whole = std::atoi(text.substr(0, space).c_str());
        rest = std::atoi(text.substr(space + 1).c_str());
    } else {
        rest = std::atoi(text.c_str());
    }
    return whole * 3 + rest;
}

} // namespace

class TableOutcomeTest : public TableTest { };

TEST(ThirdsText, ReadsAsThePlayerCounts)
{
    const std::pair<int, const char*> cases[]
        = { { 0, "0" }, { 1, "1/3" }, { 2, "2/3" }, { 3, "1" }, { 4, "1 1/3" }, { 62, "20 2/3" } };
    for (const auto& c : cases)
        EXPECT_EQ(thirdsText(c.first), c.second) << c.first;
}

// A points cell that reached into a button would erase a strip of its face
// each time the cell is hidden (PC 3's cell once took INFO's left edge); a
// cell narrower than "20 2/3" cut a seat's points short ("12 1/").
TEST_F(TableOutcomeTest, PointsCellsHoldTheLongestTextAndLieClearOfTheButtons)
{
    const TrickOutcome& outcome = table->getTrickOutcome();
    DrawingSurface surface(table);
    ASSERT_TRUE(surface.isReady());
    for (Seat seat = 1; seat <= 4; ++seat) {
        CellControl* cell = outcome.pointsCell(seat);
        EXPECT_TRUE(surface.lineFits(thirdsText(62), cell->getWidth() - 2)) << "seat " << seat;
        const Point at = cell->getPosition();
        for (GUIElement* child : table->getChildren()) {
            ButtonCustom* button = dynamic_cast<ButtonCustom*>(child);
            if (!button)
                continue;
            const Point corner = button->getPosition();
            const bool apart = at.x + cell->getWidth() <= corner.x
                || corner.x + button->getWidth() <= at.x || at.y + cell->getHeight() <= corner.y
                || corner.y + button->getHeight() <= at.y;
            EXPECT_TRUE(apart) << "seat " << seat << " and " << button->getCaption();
        }
    }
}

TEST_F(TableOutcomeTest, SeatPointsAndTheFramedTakerAgreeWithTheScoringOverAMatch)
{
    GameState& game = table->getGame();
    const TrickOutcome& outcome = table->getTrickOutcome();
    clickElement(table, table->getStartButton());
    int hands = 0;
    int framedTricks = 0;
    Place framedBefore = -1;
    for (int step = 0; step < 60000 && game.matchInProgress; ++step) {
        if (table->getHandPanel()->isVisible()) {
            // The score panel: the labels still show the hand's points.
            int sum = 0;
            for (Seat seat = 1; seat <= 4; ++seat) {
                CellControl* cell = outcome.pointsCell(seat);
                ASSERT_TRUE(cell->isVisible()) << seat;
                const int thirds = thirdsOfCaption(cell->getCaption());
                sum += thirds;
                EXPECT_EQ(thirds / 3, game.pilePointsOf(seat)) << seat;
            }
            EXPECT_EQ(sum, 62) << "every point of the deck, in thirds";
            // The panel's breakdown: each seat's cards, and the last trick's
            // bonus for its taker, add up to the hand score beside it.
            for (Seat seat = 1; seat <= 4; ++seat) {
                const std::string score = table->getHandScoreCell(seatIndexOf(seat))->getCaption();
                const int points = std::atoi(score.substr(score.rfind(": ") + 2).c_str());
                const std::string shown = outcome.breakdownCell(seat)->getCaption();
                const int cards = game.pilePointsOf(seat);
                if (shown == "(sweep)" || shown == "(took them all)")
                    continue;
                std::string expected = "(cards " + std::to_string(cards);
                if (seat == game.lastTrickWinner)
                    expected += ", last trick " + std::to_string(points - cards);
                EXPECT_EQ(shown, expected + ")") << seat;
                if (seat != game.lastTrickWinner) {
                    EXPECT_EQ(points, cards) << seat;
                }
            }
            ++hands;
            table->continueAfterHand();
            dismissMatchEndDialogs();
            continue;
        }
        if (game.seatToPlay == humanSeat && !game.trickComplete) {
            clickPlace(legalHumanPlace());
        } else {
            table->timerTick();
        }
        // A finished trick on the table: its taker's card is framed.
        if (game.handInProgress && game.trickComplete) {
            const Place taker = trickPlaceOf(takerOf(game.readTrick()));
            ASSERT_EQ(outcome.framedPlace(), taker);
            if (framedBefore != taker) {
                const Point at = table->getCardView(taker)->getPosition();
                EXPECT_EQ(pixelOf(table, at.x + 30, at.y), TrickOutcome::frameColour);
                ++framedTricks;
            }
            framedBefore = taker;
            continue;
        }
        if (framedBefore >= 0 && game.lastTrickWinner != 0) {
            EXPECT_EQ(trickPlaceOf(game.lastTrickWinner), framedBefore)
                << "the framed card took it";
        }
        framedBefore = -1;
        EXPECT_EQ(outcome.framedPlace(), -1);
        bool collected = false;
        for (Seat seat = 1; seat <= 4; ++seat)
            collected = collected || !game.piles[seatIndexOf(seat)].empty();
        for (Seat seat = 1; seat <= 4; ++seat) {
            CellControl* cell = outcome.pointsCell(seat);
            ASSERT_EQ(cell->isVisible(), collected && game.matchInProgress) << seat;
            if (collected) {
                EXPECT_EQ(
                    thirdsOfCaption(cell->getCaption()), rawThirds(game.piles[seatIndexOf(seat)]))
                    << seat << " " << cell->getCaption();
            }
        }
    }
    EXPECT_FALSE(game.matchInProgress) << "the match ended";
    EXPECT_GE(hands, 2);
    EXPECT_GT(framedTricks, 10);
    for (Seat seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(outcome.pointsCell(seat)->isVisible()) << "hidden after the match";
    dismissMatchEndDialogs();
}

// "Hand" over the panel's hand scores stands in the title bar apart from
// "Score"; "Match" over the totals stands in the band between OPTIONS and
// the first total. Both are read back from the screen.
TEST_F(TableOutcomeTest, ColumnLabelsStandClearOfTheTextsBesideThem)
{
    const TrickOutcome& outcome = table->getTrickOutcome();
    clickElement(table, table->getStartButton());
    playOutHand();
    raiseAndSettle();
    ASSERT_TRUE(table->getHandPanel()->isVisible());

    // White columns of the title bar: "Hand" at its left, then a gap, then
    // "Score" in the middle.
    CellControl* title = table->getScoreTitleCell();
    CellControl* hand = outcome.handLabel();
    const Point bar = title->toFormCoordinates(title->getPosition().x, title->getPosition().y);
    const Point label = hand->toFormCoordinates(hand->getPosition().x, hand->getPosition().y);
    std::vector<bool> ink(title->getWidth());
    for (int x = 0; x < title->getWidth(); ++x)
        for (int y = 0; y < title->getHeight(); ++y)
            ink[x] = ink[x] || pixelOf(table, bar.x + x, bar.y + y) == 0xFFFFFF;
    const int labelEnd = label.x - bar.x + hand->getWidth();
    int labelInkRight = -1;
    int titleInkLeft = -1;
    for (int x = 0; x < title->getWidth(); ++x) {
        if (ink[x] && x < labelEnd)
            labelInkRight = x;
        if (ink[x] && x >= labelEnd && titleInkLeft < 0)
            titleInkLeft = x;
    }
    ASSERT_GE(labelInkRight, 0) << "no label in the bar";
    ASSERT_GE(titleInkLeft, 0) << "no title in the bar";
    EXPECT_GE(titleInkLeft - labelInkRight, 12);
    EXPECT_FALSE(ink[labelEnd - 1]) << "the label's text reaches the end of its cell";

    // "Match": between the button above and the first total below, and its
    // ink inside its own cell.
    CellControl* match = outcome.matchLabel();
    const Point at = match->getPosition();
    ButtonCustom* options = table->getOptionsButton();
    EXPECT_GE(at.y, options->getPosition().y + options->getHeight());
    EXPECT_LE(at.y + match->getHeight(), table->getTotalCell(0)->getPosition().y);
    int inkRows = 0;
    for (int y = at.y - 3; y < at.y + match->getHeight() + 3; ++y)
        for (int x = at.x - 3; x < at.x + match->getWidth() + 3; ++x) {
            const bool inside = y >= at.y && y < at.y + match->getHeight() && x >= at.x
                && x < at.x + match->getWidth();
            if (pixelOf(table, x, y) != 0xFFFFFF)
                continue;
            if (inside)
                ++inkRows;
            else if (y >= at.y && y < at.y + match->getHeight())
                ADD_FAILURE() << "ink beside the label at " << x << ", " << y;
        }
    EXPECT_GT(inkRows, 0);
}
