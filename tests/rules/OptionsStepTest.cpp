// The turn step under the player's options: the acting tick of the pace and
// the human's completed trick kept for one pause.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

int ticksUntilAction(GameState& state, TableChange& change, int limit = 200)
{
    for (int tick = 1; tick <= limit; ++tick) {
        change = state.stepGame();
        if (change.cardPlayed || change.trickCollected)
            return tick;
    }
    return 0;
}

TEST(OptionsStep, TheActingTickSetsThePace)
{
    for (int actionTick : { 20, 41, 82 }) {
        GameState state = midHand(4);
        state.actionTick = actionTick;
        giveHand(state, 4, { 5, 7 });
        giveHand(state, 1, { 6, 14 });
        giveHand(state, 2, { 8, 15 });
        state.humanCardClicked(30);
        TableChange change;
        EXPECT_EQ(ticksUntilAction(state, change), actionTick);
        EXPECT_EQ(change.move.seat, 1);
        EXPECT_EQ(ticksUntilAction(state, change), actionTick);
        EXPECT_EQ(change.move.seat, 2);
    }
}

// Seats 1 to 3 have played; the human's 3 completes and wins the trick.
GameState humanCompletes(bool keep)
{
    GameState state = midHand(1);
    state.keepHumanTrick = keep;
    playOnTrick(state, 1, { 5, 6, 7 });
    state.seatToPlay = 4;
    giveHand(state, 4, { 3, 9 });
    return state;
}

TEST(OptionsStep, WithoutTheOptionTheHumansTrickIsCollectedAtOnce)
{
    GameState state = humanCompletes(false);
    TableChange change = state.humanCardClicked(30);
    EXPECT_TRUE(change.cardPlayed);
    EXPECT_TRUE(change.trickCollected);
    EXPECT_FALSE(change.trickPending);
    EXPECT_EQ(change.trickWinner, 4);
    EXPECT_FALSE(state.trickComplete);
}

TEST(OptionsStep, TheHumansKeptTrickStaysOnePauseAndTheStepCollectsIt)
{
    GameState state = humanCompletes(true);
    TableChange change = state.humanCardClicked(30);
    EXPECT_TRUE(change.cardPlayed && change.trickPending);
    EXPECT_FALSE(change.trickCollected);
    EXPECT_EQ(change.statusCount, 0);
    EXPECT_TRUE(state.trickComplete);
    EXPECT_EQ(state.readTrick().count, 4);

    // The human cannot play on while the trick lies there.
    const TableChange refused = state.humanCardClicked(31);
    EXPECT_FALSE(refused.cardPlayed || refused.beep);
    EXPECT_TRUE(state.inHand[31]);

    EXPECT_EQ(ticksUntilAction(state, change), 41);
    EXPECT_TRUE(change.trickCollected);
    EXPECT_FALSE(change.cardPlayed);
    EXPECT_EQ(change.trickWinner, 4);
    EXPECT_EQ(change.trickCards, (std::array<int, 4> { 5, 6, 7, 3 }));
    EXPECT_FALSE(state.trickComplete);
    EXPECT_EQ(state.seatToPlay, 4);
    EXPECT_EQ(state.piles[3].size(), 4u);
    EXPECT_EQ(statusText(change.lastStatus()), "You play");

    // The winner leads the next trick as usual.
    change = state.humanCardClicked(31);
    EXPECT_TRUE(change.cardPlayed);
    EXPECT_EQ(change.move.card, 9);
}

} // namespace
