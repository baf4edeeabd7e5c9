// The expert: legal cards only, decisions on the seat's view alone and
// repeatable, the plain card in positions where it is plain, the tie rule;
// its guessed deals (agree with the view, explain the rule system's cards)
// and its exact endgame (against a plain search without a table).
#include <gtest/gtest.h>

#include <vector>

#include "RulesFixture.h"
#include "rules/EndgameSolver.h"
#include "rules/ExpertPlayer.h"
#include "rules/HandInference.h"
#include "rules/PlayerView.h"
#include "rules/TablePosition.h"
#include "util/Random.h"

namespace {

// A few deals per decision keep the whole-match tests quick; the choices do
// not need to be good there, only legal and repeatable.
ExpertSettings quickSettings()
{
    ExpertSettings settings;
    settings.deals = 3;
    settings.workLimit = 5000;
    settings.burnIn = 20;
    settings.stepsPerDeal = 4;
    settings.inference.ruleSeats = { true, true, true, false };
    return settings;
}

// Seeded matches with seat 4 deciding through visit(state) and the rule
// system in seats 1 to 3.
template <typename Visit> void playMatches(int matches, Visit visit)
{
    GameState state;
    for (int match = 0; match < matches; ++match) {
        seedRandom(700 + match);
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

// The table's deal as a position, with the slots of the cards already
// played, as the guessed deals carry them.
TablePosition trueDeal(const GameState& state)
{
    TablePosition deal = positionOf(state);
    for (Place place = 0; place < cardCount; ++place) {
        if (state.handCards[place] >= 1)
            deal.slotOfBit[bitOfCard(state.handCards[place])]
                = static_cast<std::int8_t>(place % handSize);
    }
    return deal;
}

// The seat's fewest points by trying every legal card at each of its turns,
// without a table.
int plainBest(TablePosition position, int seat)
{
    while (position.cardsLeft > 0 && position.seatToPlay != seat)
        position.play(position.ruleBit());
    if (position.cardsLeft == 0)
        return position.scores()[seatIndexOf(seat)];
    int best = 1000;
    for (CardMask legal = position.legalCards(); legal != 0; legal &= legal - 1) {
        TablePosition next = position;
        next.play(lowestBit(legal));
        int points = plainBest(next, seat);
        best = points < best ? points : best;
    }
    return best;
}

} // namespace

TEST(ExpertPlayer, PlaysOnlyLegalCardsAndRepeatsItself)
{
    const ExpertSettings settings = quickSettings();
    long decisions = 0;
    playMatches(60, [&](const GameState& state) {
        PlayerView view = playerViewFor(state, humanSeat);
        int card = expertChoice(view, 0, settings);
        EXPECT_GE(state.placeOfCard(humanSeat, card), 0) << "card " << card << " not in hand";
        EXPECT_EQ(state.isLegal(humanSeat, card), PlayVerdict::Allowed) << "card " << card;
        if (decisions % 7 == 0) {
            EXPECT_EQ(expertChoice(view, 0, settings), card) << "the same view, another card";
        }
        ++decisions;
        return card;
    });
    EXPECT_GT(decisions, 60 * 10);
}

// Two chains in two threads: legal, and the same card every time, however
// the threads run.
TEST(ExpertPlayer, ChainsInThreadsRepeatExactly)
{
    ExpertSettings settings = quickSettings();
    settings.chains = 2;
    int decisions = 0;
    playMatches(3, [&](const GameState& state) {
        PlayerView view = playerViewFor(state, humanSeat);
        int card = expertChoice(view, 0, settings);
        EXPECT_EQ(state.isLegal(humanSeat, card), PlayVerdict::Allowed) << "card " << card;
        for (int again = 0; again < 3; ++again)
            EXPECT_EQ(expertChoice(view, 0, settings), card);
        ++decisions;
        return card;
    });
    EXPECT_GT(decisions, 30);
}

TEST(ExpertPlayer, NeverReadsAHiddenHand)
{
    ExpertSettings settings = quickSettings();
    settings.deals = 12;
    settings.workLimit = 20000;
    int compared = 0;
    int changedHands = 0;
    playMatches(3, [&](const GameState& state) {
        int card = expertChoice(playerViewFor(state, humanSeat), 3, settings);
        GameState swapped = state;
        // Seat 1's and seat 2's unplayed cards change places.
        std::vector<Place> a, b;
        for (int slot = 0; slot < handSize; ++slot) {
            if (swapped.inHand[slot])
                a.push_back(slot);
            if (swapped.inHand[handSize + slot])
                b.push_back(handSize + slot);
        }
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            std::swap(swapped.handCards[a[i]], swapped.handCards[b[i]]);
        changedHands += swapped.handCards != state.handCards;
        EXPECT_EQ(expertChoice(playerViewFor(swapped, humanSeat), 3, settings), card);
        ++compared;
        return card;
    });
    EXPECT_GT(compared, 30);
    EXPECT_GT(changedHands, compared / 2);
}

// Every guess agrees with the view (hand sizes, shown voids, the 4 of coins
// with the seat that opened the hand), and the true deal of rule-system seats
// explains every card they played.
TEST(ExpertPlayer, GuessesAgreeWithTheViewAndTheTrueDealExplainsTheRuleSystem)
{
    InferenceSettings settings;
    settings.ruleSeats = { true, true, true, false };
    int decisions = 0;
    playMatches(8, [&](const GameState& state) {
        PlayerView view = playerViewFor(state, humanSeat);
        HandInference chain(view, settings, 99);
        EXPECT_TRUE(chain.consistent());
        EXPECT_EQ(chain.unexplainedCards(trueDeal(state)), 0);
        bool fourHidden = state.placeOfCard(humanSeat, 4) < 0;
        for (int i = 0; i < view.playedCount; ++i)
            fourHidden = fourHidden && view.playedCards[i] != 4;
        for (int step = 0; step < 5; ++step) {
            chain.advance(40);
            TablePosition guess = positionOf(view);
            chain.fill(guess);
            for (int seat = 1; seat < humanSeat; ++seat) {
                CardMask hand = guess.hands[seatIndexOf(seat)];
                EXPECT_EQ(countOf(hand), view.handCounts[seatIndexOf(seat)]);
                for (int suit = 0; suit < 4; ++suit) {
                    if (view.voids[seatIndexOf(seat)][suit]) {
                        EXPECT_EQ(hand & suitMask(suit), 0u) << "seat " << seat;
                    }
                }
            }
            if (fourHidden) {
                EXPECT_NE(guess.hands[seatIndexOf(view.playedBy[0])] & maskOfCard(4), 0u);
            }
        }
        ++decisions;
        return state.chooseCard();
    });
    EXPECT_GT(decisions, 100);
}

// The solver's table never changes an answer: positions of seeded hands at
// every trick of the last five, solved for each seat.
TEST(ExpertPlayer, EndgameSolverAgreesWithThePlainSearch)
{
    seedRandom(44);
    GameState state;
    EndgameSolver solver;
    int compared = 0;
    for (int hand = 0; hand < 30; ++hand) {
        state.dealCards();
        state.showDeal();
        TablePosition position = positionOf(state);
        while (position.cardsLeft > 0) {
            if (position.cardsLeft <= 20 && position.trickCount == 0) {
                for (int seat = 1; seat <= seatCount; ++seat) {
                    long work = 0;
                    ASSERT_EQ(solver.bestPoints(position, seat, work), plainBest(position, seat));
                    ++compared;
                }
            }
            position.play(position.ruleBit());
        }
    }
    EXPECT_EQ(compared, 30 * 5 * 4);
}

TEST(ExpertPlayer, FindsThePlainCard)
{
    const LatePosition positions[] = {
        // Void in coins under a trick seat 2 takes: the ace of sticks goes.
        { "drops the ace of sticks", { 12, 31 }, { 5, 9, 8 }, { { 22 }, { 34 }, { 23 } }, 0, 31 },
        { "declines a last trick it can avoid", { 8, 4 }, { 5, 6, 7 }, { { 14 }, { 15 }, { 16 } },
            0, 4 },
        { "takes this trick rather than a last trick with the ace of sticks", { 3, 4 },
            { 5, 38, 7 }, { { 6 }, { 31 }, { 9 } }, 0, 3 },
        { "goes for all 21 when that is certain", { 3, 4 }, { 5, 6, 7 }, { { 14 }, { 15 }, { 16 } },
            4, 3 },
    };
    for (const LatePosition& position : positions) {
        GameState state = buildLatePosition(position);
        ASSERT_EQ(state.seatToPlay, humanSeat) << position.name;
        for (unsigned seed : { 0u, 1u })
            EXPECT_EQ(expertChoice(playerViewFor(state, humanSeat), seed), position.expected)
                << position.name << ", seed " << seed;
    }
}

// Two cards that cost the same whichever is played: the choice follows the
// cards, not their slots (the lower suit of two equal cards), in either order.
TEST(ExpertPlayer, EqualCardsAreNotChosenBySlot)
{
    for (const std::vector<int>& hand : { std::vector<int> { 15, 25 }, { 25, 15 } }) {
        LatePosition position { "two fives", hand, { 5, 6, 7 }, { { 26 }, { 36 }, { 8 } }, 0, 15 };
        GameState state = buildLatePosition(position);
        EXPECT_EQ(expertChoice(playerViewFor(state, humanSeat), 0), 15) << hand[0];
    }
}
