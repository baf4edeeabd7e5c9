/*
 * Checks the rule system's card choice, mostly through tables of hand-built seat views, each with
 * the one card it must give. The tables follow the three situations a seat can be in: following
 * suit, discarding when it has none of the led suit, and leading. Further tests cover the
 * candidate order and the run of neighbouring strengths, and the last two go through a GameState,
 * to show that its snapshot leads to the same decisions. Strength differs from rank: 4 to 10 count
 * as themselves, the ace is 11, the 2 is 12 and the 3 is 13.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/Strategy.h"

struct StrategyCase {
    const char* what;
    SeatView view;
    int card;
};

static SeatView withCaptured(SeatView view, std::array<int, 4> captured, std::array<int, 4> top)
{
    // Both arrays are indexed by suit from 0, with sticks at 3. The view is a copy, so the one
    // passed in is unchanged.
    view.capturedPerSuit = captured;
    view.topOutstanding = top;
    return view;
}

static void expectChoices(std::initializer_list<StrategyCase> cases)
{
    for (const StrategyCase& c : cases)
        EXPECT_EQ(chooseCard(c.view), c.card) << c.what;
}

TEST(Strategy, Following)
{
    // The third argument holds the ranks already on the trick, with 0 for a card of another suit.
    // A seat that can lose plays its highest losing card: 6 from 4, 6, 8 under a 7. If it must
    // win, the fourth seat plays its strongest and the second its weakest, but the ace is kept
    // back when another card will do: 1, 2, 3 on a 5 gives the 2.
    expectChoices({
        { "drops the ace under a winning 2", seatView({ 1, 5, 9, 23 }, 0, { 2 }), 1 },
        { "highest card that still loses", seatView({ 4, 6, 8, 23 }, 0, { 7 }), 6 },
        { "fourth seat must win: strongest", seatView({ 3, 1, 9 }, 0, { 5, 6, 7 }), 3 },
        { "fourth seat keeps the ace back", seatView({ 1, 9, 10 }, 0, { 5, 6, 7 }), 10 },
        { "second seat must win: weakest", seatView({ 9, 10, 8 }, 0, { 5 }), 8 },
        { "second seat keeps the ace back", seatView({ 1, 2, 3 }, 0, { 5 }), 2 },
        { "a lone ace is played", seatView({ 1, 35 }, 0, { 5 }), 1 },
        { "under a 3 without an ace: the 2", seatView({ 2, 9 }, 0, { 3 }), 2 },
        { "under a 3 the ace goes before the 2", seatView({ 2, 1, 9 }, 0, { 3 }), 1 },
        { "cards of other suits record 0", seatView({ 18, 16, 14 }, 1, { 5, 0 }), 14 },
    });
}

TEST(Strategy, Discarding)
{
    // Suits are tried from the shortest, and the first with an ace, 2 or 3 gives up a card. With
    // 15 alone and 23, 24, 25, the single 5 is passed over and the 23 goes.
    expectChoices({
        { "shortest suit starts with a 2", seatView({ 12, 15, 31, 35, 36, 22, 25, 26 }, 0, { 5 }),
            12 },
        { "no high card anywhere: strongest overall",
            seatView({ 14, 15, 34, 35, 36, 27, 25, 26 }, 0, { 5 }), 27 },
        { "the ace of sticks goes", seatView({ 33, 31, 14, 15, 16 }, 0, { 5 }), 31 },
        { "equal counts: the lower suit", seatView({ 23, 24, 13, 14 }, 0, { 5 }), 13 },
        { "a longer suit with a 3 after a short one without",
            seatView({ 15, 23, 24, 25 }, 0, { 5 }), 23 },
    });
}

TEST(Strategy, Leading)
{
    expectChoices({
        { "opening lead skips sticks",
            seatView({ 4, 5, 9, 31, 35, 36, 24, 25, 26, 17 }, noSuit, {}, 40), 17 },
        { "short suit with higher cards out",
            withCaptured(seatView({ 4, 5, 9, 14, 18, 24, 25, 26, 37 }, noSuit), { 4, 0, 0, 0 },
                { 9, 13, 13, 13 }),
            37 },
        { "shut suit and one other: weakest overall",
            withCaptured(
                seatView({ 24, 25, 26, 17, 18 }, noSuit), { 0, 0, 7, 0 }, { 13, 13, 13, 13 }),
            24 },
        { "only sticks and the 4 on the opening lead",
            seatView({ 4, 31, 32, 33, 34, 35, 36, 37, 38, 39 }, noSuit, {}, 40), 4 },
        { "run reaches the top card still out: next suit",
            withCaptured(
                seatView({ 6, 5, 28, 27, 26, 25 }, noSuit), { 7, 0, 0, 0 }, { 6, 13, 13, 13 }),
            25 },
        { "fallback: ace with the larger run gap", seatView({ 1, 12 }, noSuit), 1 },
        { "fallback: equal counts, run top equal to the other's weakest",
            withCaptured(seatView({ 1, 13, 11 }, noSuit), { 1, 0, 0, 0 }, { 13, 13, 13, 13 }), 1 },
        { "fallback fails: weakest, equal strengths in slot order", seatView({ 3, 13 }, noSuit),
            13 },
        { "the same cards in the other slot order", seatView({ 13, 3 }, noSuit), 3 },
    });
}

TEST(Strategy, CandidatesAreStableAndRunTop)
{
    CardList sorted = sortedCandidates(seatView({ 14, 5, 36, 27, 26, 4, 17 }, noSuit));
    // Strongest first, with equal strengths left in slot order: 27 stands before 17 because it
    // comes earlier in the hand.
    EXPECT_EQ(std::vector<int>(sorted.begin(), sorted.end()),
        (std::vector<int> { 27, 17, 36, 26, 5, 14, 4 }));

    struct Case {
        CardList group;
        int top;
    };
    // The run climbs from the weakest card while strengths are neighbours. For 3, 1, 10, 9 it goes
    // 9, 10, 11 and stops before the 3 at 13, so the top is 11; an empty group gives 0.
    for (const Case& c : { Case { { 9, 6, 5, 4 }, 6 }, { { 2, 1, 10 }, 12 }, { { 7 }, 7 },
             { {}, 0 }, { { 3, 1, 10, 9 }, 11 }, { { 10, 8 }, 8 } })
        EXPECT_EQ(runTop(c.group), c.top)
            << ::testing::PrintToString(std::vector<int>(c.group.begin(), c.group.end()));
}

TEST(Strategy, SameStateSameCard)
{
    GameState state = midHand(2);
    giveHand(state, 2, { 3, 13, 24, 37, 8 });
    giveHand(state, 1, { 5 });
    int first = state.chooseCard();
    EXPECT_EQ(state.chooseCard(), first);
    SeatView view = state.viewFor(2);
    EXPECT_EQ(chooseCard(view), first);
    EXPECT_EQ(view.hand[0], 3);
    // Slots beyond the five cards dealt read 0, which marks an empty slot.
    EXPECT_EQ(view.hand[5], 0);
}

// The snapshot carries the trick as the rules read it: a discarded 9 of
// another suit does not make the led 5 beatable by the 8.
TEST(Strategy, SnapshotOfTheTableDecides)
{
    GameState state = midHand(3);
    playOnTrick(state, 3, { 15, 9 });
    giveHand(state, 1, { 18, 16, 14 });
    // Seat 3 led and seat 4 discarded, so the turn wraps round to seat 1.
    EXPECT_EQ(state.seatToPlay, 1);
    // Only the 4 stays under the led 5. Had the 9 counted, the 8 would have been the highest
    // losing card and 18 the choice.
    EXPECT_EQ(state.chooseCard(), 14);
}
