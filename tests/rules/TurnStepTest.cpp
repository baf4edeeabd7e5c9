/*
 * Tests the timed side of the game, where repeated stepGame calls play the computers' cards and
 * collect the tricks they complete. A counter in the state spaces the actions: starting from 0,
 * the step acts on the 41st call. trickComplete splits a computer's fourth card into two actions,
 * the play and, one pause later, the collection. The human's turn, a missing hand and a busy step
 * each hold the action back.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

// Ticks until the step acts; returns the number of ticks and the change of
// the acting tick.
static int ticksUntilAction(GameState& state, TableChange& change, int limit = 200)
{
    // Counting from 1 keeps 0 free to mean that nothing happened within the limit. The default of
    // 200 leaves room for four pauses of 41.
    for (int tick = 1; tick <= limit; ++tick) {
        change = state.stepGame();
        if (change.cardPlayed || change.trickCollected)
            return tick;
    }
    return 0;
}

TEST(TurnStep, IdlesOnTheHumansTurnAndWithoutAHand)
{
    for (bool humanTurn : { true, false }) {
        GameState state = midHand(humanTurn ? 4 : 2);
        state.handInProgress = humanTurn;
        giveHand(state, 2, { 5 });
        giveHand(state, 4, { 6 });
        // A leftover count must go back to 0 while idling, or the next computer turn would get a
        // shortened pause.
        state.tickCount = 17;
        TableChange change;
        EXPECT_EQ(ticksUntilAction(state, change), 0);
        EXPECT_EQ(state.tickCount, 0);
        EXPECT_EQ(state.cardsLeft, 30);
    }
}

TEST(TurnStep, ComputerCardFollowsFortyOneTicksAfterTheHumans)
{
    GameState state = midHand(4);
    giveHand(state, 4, { 5, 7 });
    // Seat 1 has to follow suit 0 and its 14 is of suit 1, so 6 is the one legal card and the
    // result does not hang on how the computer chooses.
    giveHand(state, 1, { 6, 14 });
    state.humanCardClicked(30);
    TableChange change;
    EXPECT_EQ(ticksUntilAction(state, change), 41);
    EXPECT_EQ(change.move.seat, 1);
    EXPECT_EQ(change.move.card, 6);
    EXPECT_EQ(change.move.handPlace, 0);
    EXPECT_EQ(change.move.trickPlace, 40);
    EXPECT_EQ(state.seatToPlay, 2);
    EXPECT_EQ(statusText(change.lastStatus()), "Play pc 2");
    EXPECT_EQ(state.tickCount, 0);
}

TEST(TurnStep, ComputersFourthCardStaysOnTheTableForOnePause)
{
    GameState state = midHand(4);
    giveHand(state, 4, { 7, 8 });
    giveHand(state, 1, { 3, 13 });
    // Seats 2 and 3 have played; the human adds the 7, and seat 1 completes the trick with the 3,
    // its one card of suit 0.
    playOnTrick(state, 2, { 5, 6 });
    state.humanCardClicked(30);
    TableChange change;
    EXPECT_EQ(ticksUntilAction(state, change), 41);
    EXPECT_TRUE(change.cardPlayed && change.trickPending);
    // No next player is announced yet, because the trick is settled only at its collection.
    EXPECT_EQ(change.statusCount, 0);
    EXPECT_TRUE(state.trickComplete);
    EXPECT_EQ(state.seatToPlay, 1);
    EXPECT_EQ(state.readTrick().count, 4);

    EXPECT_EQ(ticksUntilAction(state, change), 41);
    EXPECT_TRUE(change.trickCollected);
    EXPECT_FALSE(change.cardPlayed);
    EXPECT_EQ(change.trickWinner, 1);
    EXPECT_EQ(change.trickCards, (std::array<int, 4> { 3, 5, 6, 7 }));
    EXPECT_FALSE(state.trickComplete);
    EXPECT_EQ(state.ledSuit, noSuit);
    EXPECT_EQ(statusText(change.lastStatus()), "Play pc 1");
}

TEST(TurnStep, LastTrickCollectedByTheStepShowsTheTurnThenEndHand)
{
    GameState state = midHand(2);
    playOnTrick(state, 2, { 5, 6, 3, 7 }); // the human's 3 wins
    state.cardsLeft = 0;
    state.trickComplete = true;
    state.seatToPlay = 1;
    // With the counter already at ticksPerAction, the very next step acts.
    state.tickCount = ticksPerAction;
    TableChange change = state.stepGame();
    EXPECT_TRUE(change.trickCollected);
    ASSERT_EQ(change.statusCount, 2);
    EXPECT_EQ(statusText(change.statuses[0]), "You play");
    EXPECT_EQ(statusText(change.statuses[1]), "End hand");
    EXPECT_TRUE(change.handScored);
    EXPECT_FALSE(state.handInProgress);
    EXPECT_EQ(ticksUntilAction(state, change), 0);
}

// stepBusy outranks a pause that has run out: the call neither plays nor touches the counter, so
// the action stays due.
TEST(TurnStep, BusyStepReturnsAtOnce)
{
    GameState state = midHand(1);
    giveHand(state, 1, { 5 });
    state.stepBusy = true;
    state.tickCount = ticksPerAction;
    TableChange change = state.stepGame();
    EXPECT_FALSE(change.cardPlayed);
    EXPECT_EQ(state.tickCount, ticksPerAction);
}

// A match cancelled while a computer's fourth card waits for collection: the
// next match starts without a pending collection.
TEST(TurnStep, CancelDropsThePendingCollection)
{
    GameState state = midHand(4);
    giveHand(state, 4, { 7 });
    giveHand(state, 1, { 3 });
    playOnTrick(state, 2, { 5, 6 });
    state.humanCardClicked(30);
    TableChange change;
    ticksUntilAction(state, change);
    ASSERT_TRUE(state.trickComplete);
    state.cancelMatch();
    EXPECT_FALSE(state.trickComplete);
    state.startMatch();
    EXPECT_EQ(state.readTrick().count, 0);
    // Three computer cards at 41 ticks each need 123 ticks, so 200 are enough to reach the human's
    // turn before a fourth card can fall. A collection in this span could only be left over from
    // the cancelled match.
    for (int tick = 0; tick < 200 && state.seatToPlay != 4; ++tick) {
        change = state.stepGame();
        EXPECT_FALSE(change.trickCollected);
    }
}
