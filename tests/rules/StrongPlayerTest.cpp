// The look-ahead player: legal cards only, decisions on the seat's view alone,
// and the positions where the right card is plain to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RulesFixture.h"
#include "rules/PlayerView.h"
#include "rules/StrongPlayer.h"
#include "util/Random.h"

// One guess per decision keeps the whole-match tests quick; the choices do not need to
// be good there, only legal and repeatable.
static const StrongSettings quick { 1, 1 };

// Plays seeded matches with the look-ahead player in seat 4 and the rule
// system in seats 1 to 3; calls visit(state) before each card of seat 4.
template <typename Visit> static void playMatches(int matches, Visit visit)
{
    GameState state;
    for (int match = 0; match < matches; ++match) {
        seedRandom(500 + match);
        TableChange change = state.startMatch();
        while (!change.matchEnded) {
            for (int steps = 0; state.handInProgress && steps < 200; ++steps) {
                if (state.seatToPlay != humanSeat) {
                    state.tickCount = ticksPerAction;
                    state.stepGame();
                    continue;
                }
                int card = visit(state);
                state.humanCardClicked(state.placeOfCard(humanSeat, card));
            }
            ASSERT_FALSE(state.handInProgress) << "match " << match;
            change = state.continueAfterHand();
        }
    }
}

TEST(StrongPlayer, PlaysOnlyLegalCardsInEveryPositionOfSeededMatches)
{
    long decisions = 0;
    playMatches(1000, [&decisions](const GameState& state) {
        int card = strongChoice(playerViewFor(state, humanSeat), 0, quick);
        EXPECT_GE(state.placeOfCard(humanSeat, card), 0) << "card " << card << " not in hand";
        EXPECT_EQ(state.isLegal(humanSeat, card), PlayVerdict::Allowed) << "card " << card;
        ++decisions;
        return card;
    });
    EXPECT_GT(decisions, 1000 * 10);
}

// Swaps the cards two other seats hold (as many as the shorter hand has), so
// that only what the view may not contain changes.
static void swapHiddenCards(GameState& state, int a, int b)
{
    std::vector<int> placesA, placesB;
    for (int slot = 0; slot < handSize; ++slot) {
        if (state.inHand[(a - 1) * handSize + slot])
            placesA.push_back((a - 1) * handSize + slot);
        if (state.inHand[(b - 1) * handSize + slot])
            placesB.push_back((b - 1) * handSize + slot);
    }
    for (size_t i = 0; i < placesA.size() && i < placesB.size(); ++i)
        std::swap(state.handCards[placesA[i]], state.handCards[placesB[i]]);
}

TEST(StrongPlayer, NeverReadsAHiddenHand)
{
    const StrongSettings settings { 8, 20000 };
    int compared = 0;
    int changedHands = 0;
    playMatches(6, [&](const GameState& state) {
        int card = strongChoice(playerViewFor(state, humanSeat), 3, settings);
        for (int pair = 0; pair < 3; ++pair) {
            int a = pair + 1, b = (pair + 1) % 3 + 1;
            GameState swapped = state;
            swapHiddenCards(swapped, a, b);
            changedHands += swapped.handCards != state.handCards;
            EXPECT_EQ(strongChoice(playerViewFor(swapped, humanSeat), 3, settings), card);
            ++compared;
        }
        return card;
    });
    EXPECT_GT(compared, 100);
    EXPECT_GT(changedHands, compared / 2);
}

TEST(StrongPlayer, ViewHoldsThePlaysAndTheShownVoids)
{
    GameState state = midHand(1);
    giveHand(state, 2, { 12 });
    giveHand(state, 4, { 3, 4 });
    playOnTrick(state, 1, { 8, 31, 9 });
    PlayerView view = playerViewFor(state, humanSeat);
    EXPECT_EQ(view.playedCount, 3);
    EXPECT_EQ(view.playedCards[1], 31);
    EXPECT_EQ(view.playedBy[1], 2);
    EXPECT_TRUE(view.voids[1][0]);
    EXPECT_FALSE(view.voids[2][0]);
    EXPECT_EQ(view.handCounts, (std::array<int, 4> { 0, 1, 0, 2 }));
    EXPECT_EQ(view.hand[0], 3);
    EXPECT_EQ(view.hand[1], 4);
}

TEST(StrongPlayer, FindsThePlainCard)
{
    const LatePosition positions[] = {
        // Void in coins under a trick seat 2 takes: shed the 11 points now.
        // Kept, the ace would take the last trick if seat 2 led the 4 of
        // sticks; the 2 of cups can never take it.
        { "drops the ace of sticks", { 12, 31 }, { 5, 9, 8 }, { { 22 }, { 34 }, { 23 } }, 0, 31 },
        // Taking this trick with the 8 would leave seat 4 leading the last
        // coin with no coin out: it ducks and the last trick goes elsewhere.
        { "declines a last trick it can avoid", { 8, 4 }, { 5, 6, 7 }, { { 14 }, { 15 }, { 16 } },
            0, 4 },
        // Seat 2 (void in coins) threw the ace of sticks on this trick; the 3
        // would take it. Ducking leaves the 3 for the last trick, which seat 4
        // then takes for a point or two.
        { "takes the last trick when that is cheapest", { 3, 4 }, { 8, 31, 9 },
            { { 5 }, { 40 }, { 6 } }, 0, 4 },
        // Seat 2 (void in coins) holds the ace of sticks and throws it on the
        // last trick; only the 3 now keeps seat 4 from taking that trick.
        { "takes this trick rather than a last trick with the ace of sticks", { 3, 4 },
            { 5, 38, 7 }, { { 6 }, { 31 }, { 9 } }, 0, 3 },
        // Every point so far is in seat 4's pile and no coin is out: the 3
        // takes this trick and the 4 the last one, all 21, which scores 0.
        { "goes for all 21 when that is certain", { 3, 4 }, { 5, 6, 7 }, { { 14 }, { 15 }, { 16 } },
            4, 3 },
    };
    for (const LatePosition& position : positions) {
        GameState state = buildLatePosition(position);
        ASSERT_EQ(state.seatToPlay, humanSeat) << position.name;
        for (unsigned seed : { 0u, 1u, 2u })
            EXPECT_EQ(strongChoice(playerViewFor(state, humanSeat), seed), position.expected)
                << position.name << ", seed " << seed;
    }
}

TEST(StrongPlayer, PlaysTheComputerSeatsWhenInstalled)
{
    seedRandom(21);
    GameState state;
    for (Seat seat = 1; seat < humanSeat; ++seat)
        state.setPlayer(seat, lookAheadPlayer());
    state.startMatch();
    int plays = 0;
    for (int steps = 0; state.handInProgress && steps < 200; ++steps) {
        if (state.seatToPlay == humanSeat) {
            state.humanCardClicked(state.placeOfCard(humanSeat, state.chooseCard()));
            continue;
        }
        state.tickCount = ticksPerAction;
        plays += state.stepGame().cardPlayed ? 1 : 0;
    }
    EXPECT_FALSE(state.handInProgress);
    EXPECT_EQ(plays, 30);
}
