// The cards that move, on the table form: with "Animate cards" on the step
// makes the very changes it makes without, tick for tick; a computer's card
// glides while its trick place stays empty, and a press lands it at once,
// with the taker's frame drawn over it again.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "table/TrickOutcome.h"
#include "util/Random.h"

#include <vector>

namespace {

constexpr uint32_t tableGreen = 0x077F00;

// What the engine holds after one tick.
struct StepState {
    int cardsLeft;
    int seatToPlay;
    std::array<int, 4> trick;
    bool operator==(const StepState& other) const
    {
        return cardsLeft == other.cardsLeft && seatToPlay == other.seatToPlay
            && trick == other.trick;
    }
};

class TableMovesTest : public TableTest {
protected:
    void animate(bool on)
    {
        GameOptions chosen = table->getOptions();
        chosen.animateCards = on;
        table->applyOptions(chosen);
        pump();
    }

    // A match from the same deal; each tick's state up to the human's
    // turns (the human plays the first allowed card) to the hand's end.
    std::vector<StepState> playSeededHand()
    {
        seedRandom(4242);
        clickElement(table, table->getStartButton());
        GameState& game = table->getGame();
        std::vector<StepState> states;
        for (int step = 0; step < 41 * 60 && game.handInProgress; ++step) {
            if (game.seatToPlay == 4) {
                const int place = legalHumanPlace();
                if (place < 0)
                    break;
                clickPlace(place);
            } else {
                table->timerTick();
            }
            pump();
            states.push_back({ game.cardsLeft, game.seatToPlay, game.trickCards });
        }
        return states;
    }

    // Ticks until a computer seat has played; the place of its card, -1.
    Place tickUntilComputerCard()
    {
        GameState& game = table->getGame();
        for (int i = 0; i < 41 * 8 && game.handInProgress && game.seatToPlay != 4; ++i) {
            const int before = game.cardsLeft;
            const Seat seat = game.seatToPlay;
            table->timerTick();
            if (game.cardsLeft != before)
                return trickPlaceOf(seat);
        }
        return -1;
    }
};

TEST_F(TableMovesTest, TheStepMakesTheSameChangesTickForTickWithTheMovesOn)
{
    animate(false);
    const std::vector<StepState> still = playSeededHand();
    abandonMatch();
    dismissMatchEndDialogs();
    animate(true);
    const std::vector<StepState> moving = playSeededHand();
    ASSERT_GT(still.size(), 400u) << "a whole hand was played";
    EXPECT_TRUE(still == moving) << "the moves changed what a tick does";
}

TEST_F(TableMovesTest, AComputersCardGlidesToAnEmptyPlaceAndAPressLandsItAtOnce)
{
    animate(true);
    clickElement(table, table->getStartButton());
    if (table->getGame().seatToPlay == 4)
        clickPlace(legalHumanPlace());
    const Place place = tickUntilComputerCard();
    ASSERT_GE(place, firstTrickPlace);
    EXPECT_TRUE(table->getCardMoves().isMoving());
    ticks(3);
    EXPECT_TRUE(table->getCardMoves().isMoving()) << "a tick that changes nothing ends nothing";
    EXPECT_FALSE(table->getCardView(place)->isVisible()) << "the place waits for the card";
    pump();
    const Point at = table->getCardView(place)->getPosition();
    EXPECT_TRUE(rectangleIs(at.x + 20, at.y + 30, 20, 40, tableGreen))
        << "the place shows the table until the card lands";

    clickTable(700, 520);
    EXPECT_FALSE(table->getCardMoves().isMoving()) << "the press ended the move";
    EXPECT_TRUE(table->getCardView(place)->isVisible());
    const int card = table->getGame().trickCards[place - firstTrickPlace];
    EXPECT_TRUE(placeShowsPicture(place, card)) << "the card lies whole on its place";
}

TEST_F(TableMovesTest, TheTakersFrameIsDrawnOverTheCardThatLandsLast)
{
    animate(true);
    GameState& game = table->getGame();
    clickElement(table, table->getStartButton());
    // The fourth card of a trick played by a computer seat that takes the
    // trick with it: the frame goes round the place the card glides to.
    for (int step = 0; step < 200 && game.handInProgress; ++step) {
        if (game.seatToPlay == 4) {
            clickPlace(legalHumanPlace());
            continue;
        }
        const Place place = tickUntilComputerCard();
        if (place < 0 || !game.trickComplete || table->getTrickOutcome().framedPlace() != place)
            continue;
        ASSERT_TRUE(table->getCardMoves().isMoving());
        clickTable(700, 520);
        const Point at = table->getCardView(place)->getPosition();
        EXPECT_TRUE(rectangleIs(at.x, at.y + 10, 2, 60, TrickOutcome::frameColour))
            << "the frame is drawn over the card that landed";
        return;
    }
    GTEST_SKIP() << "no computer took a trick with its fourth card in this hand";
}

} // namespace
