// Whole matches played by the rules, checked against rules restated here in
// their simplest form.
#include <algorithm>
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/Strategy.h"
#include "util/Random.h"

// Plays a match on one GameState and judges each change it reports. playMatch runs playHand until
// the match ends, playHand runs act until the hand ends, and act checks a card's legality before
// playing it. The trick count and the totals from before the hand are reset by playHand and read
// by expectHandScore.
struct MatchChecker {
    GameState state;
    std::array<int, 4> totalsBefore {};
    int tricks = 0;

    // The legal play as the player knows it: follow suit when possible, no
    // stick on the opening lead.
    void expectLegal(int seat, int card)
    {
        // Each seat owns ten places in a row, so seat 3 has 20 to 29. The check must come before
        // the play, while the card is still in the hand and the led suit is the one it answers.
        int first = (seat - 1) * handSize;
        bool holdsLed = false;
        for (int place = first; place < first + handSize; ++place)
            holdsLed = holdsLed
                || (state.inHand[place] && suitOf(state.handCards[place]) == state.ledSuit);
        if (state.ledSuit == noSuit)
            EXPECT_FALSE(state.cardsLeft == 40 && card > 30) << "stick on the opening lead";
        else
            EXPECT_TRUE(suitOf(card) == state.ledSuit || !holdsLed)
                << "seat " << seat << " revoked with " << card;
        EXPECT_EQ(state.isLegal(seat, card), PlayVerdict::Allowed);
    }

    void expectTrickWinner(const TableChange& change, int ledSuit)
    {
        // Holds a seat number, with 0 for none yet. With coins led and 5, 31, 9, 8 on the table,
        // the 31 is passed over and the 9 wins for seat 3.
        int best = 0;
        for (int i = 0; i < 4; ++i) {
            int card = change.trickCards[i];
            if (suitOf(card) == ledSuit
                && (best == 0 || strengthOf(card) > strengthOf(change.trickCards[best - 1])))
                best = i + 1;
        }
        EXPECT_EQ(change.trickWinner, best);
        ++tricks;
    }

    void expectHandScore(const TableChange& change)
    {
        const std::array<int, 4>& p = change.handPoints;
        int sum = p[0] + p[1] + p[2] + p[3];
        // An ordinary hand shares out 21 points; a sweep gives 11 to three seats, 33 in all, and 0
        // to the fourth.
        if (sum != 21) {
            EXPECT_EQ(sum, 33);
            std::array<int, 4> sorted = p;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::array<int, 4> { 0, 11, 11, 11 }));
        }
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_GE(p[seat], 0);
            EXPECT_EQ(state.matchTotals[seat], totalsBefore[seat] + p[seat]);
        }
        size_t captured = 0;
        for (const std::vector<int>& pile : state.piles)
            captured += pile.size();
        EXPECT_EQ(captured, 40u);
        EXPECT_EQ(tricks, 10);
    }

    int randomHumanPlace()
    {
        std::vector<int> legal;
        for (int place = 30; place < 40; ++place) {
            if (state.inHand[place]
                && state.isLegal(4, state.handCards[place]) == PlayVerdict::Allowed)
                legal.push_back(place);
        }
        return legal.empty() ? -1 : legal[randomInRange(0, static_cast<int>(legal.size()) - 1)];
    }

    TableChange act()
    {
        if (state.seatToPlay == humanSeat) {
            int place = randomHumanPlace();
            EXPECT_GE(place, 30);
            expectLegal(4, state.handCards[place]);
            return state.humanCardClicked(place);
        }
        // With a complete trick on the table the step has no card to ask for, so there is no
        // choice to check.
        if (!state.trickComplete) {
            int card = state.chooseCard();
            EXPECT_EQ(state.chooseCard(), card) << "same state, same card";
            EXPECT_GE(state.placeOfCard(state.seatToPlay, card), 0);
            expectLegal(state.seatToPlay, card);
        }
        // Fills the tick counter so that this one step acts instead of waiting.
        state.tickCount = ticksPerAction;
        return state.stepGame();
    }

    void playHand()
    {
        tricks = 0;
        totalsBefore = state.matchTotals;
        for (int steps = 0; state.handInProgress; ++steps) {
            // Forty plays and ten collected tricks fit below 60. The assertion leaves only
            // playHand, which is why playMatch looks for a fatal failure afterwards.
            ASSERT_LT(steps, 60) << "hand does not end";
            // Read before acting, so that the winner check does not depend on what collecting the
            // trick does to the state. On a lead there is no suit yet, and the card just played
            // supplies it.
            int ledSuit = state.ledSuit;
            TableChange change = act();
            if (change.cardPlayed && ledSuit == noSuit)
                ledSuit = suitOf(change.move.card);
            if (change.trickCollected)
                expectTrickWinner(change, ledSuit);
            if (change.handScored)
                expectHandScore(change);
        }
    }

    int playMatch()
    {
        TableChange change = state.startMatch();
        int hands = 0;
        while (!change.matchEnded) {
            EXPECT_TRUE(change.dealt);
            playHand();
            if (::testing::Test::HasFatalFailure())
                return hands;
            ++hands;
            bool limitPassed = false;
            for (int total : state.matchTotals)
                limitPassed = limitPassed || total > 50;
            change = state.continueAfterHand();
            EXPECT_EQ(change.matchEnded, limitPassed);
        }
        return hands;
    }
};

TEST(SelfPlayProperty, SeededMatchesKeepEveryRule)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        MatchChecker checker;
        EXPECT_GE(checker.playMatch(), 1);
        // Stops at the first failing seed, which the trace names, instead of repeating the failure
        // for the rest.
        if (HasFailure())
            return;
    }
}
