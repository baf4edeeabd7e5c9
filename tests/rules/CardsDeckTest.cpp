/*
 * Checks the card numbering, the redeal rule and the start of a hand. Cards 1 to 40 run suit by
 * suit in tens, and deck positions 0 to 39 go to the seats in blocks of ten. Hand-built decks pin
 * down the rule and the leader, while seeded shuffles exercise the real deal. shuffledDeck and
 * dealCards draw on the same random sequence, so reseeding lets one foretell the other.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

#include "RulesFixture.h"
#include "rules/Deck.h"
#include "util/Random.h"

TEST(CardRules, SuitRankStrength)
{
    struct Case {
        int card, suit, rank, strength;
    };
    // Multiples of ten are the edge: card 10 is still suit 0, with rank 10. Ranks 1 to 3 gain ten
    // in strength, so a 3 counts 13 and beats a 10.
    for (Case c : { Case { 1, 0, 1, 11 }, { 2, 0, 2, 12 }, { 3, 0, 3, 13 }, { 4, 0, 4, 4 },
             { 10, 0, 10, 10 }, { 17, 1, 7, 7 }, { 20, 1, 10, 10 }, { 24, 2, 4, 4 },
             { 31, 3, 1, 11 }, { 39, 3, 9, 9 }, { 40, 3, 10, 10 } }) {
        EXPECT_EQ(suitOf(c.card), c.suit) << c.card;
        EXPECT_EQ(rankOf(c.card), c.rank) << c.card;
        EXPECT_EQ(strengthOf(c.card), c.strength) << c.card;
    }
}

TEST(CardRules, StrengthOrdersEverySuit)
{
    // Strongest first; comparing neighbours is enough to prove the whole order.
    const int order[] = { 3, 2, 1, 10, 9, 8, 7, 6, 5, 4 };
    for (int suit = 0; suit < 4; ++suit) {
        for (int i = 0; i + 1 < 10; ++i)
            EXPECT_GT(strengthOf(suit * 10 + order[i]), strengthOf(suit * 10 + order[i + 1]));
    }
}

// Swapping keeps the deck a permutation of 1 to 40. Positions and cards must not repeat, or a
// later swap undoes an earlier one.
static std::vector<int> deckWith(std::initializer_list<std::pair<int, int>> placed)
{
    std::vector<int> deck(40);
    std::iota(deck.begin(), deck.end(), 1);
    for (std::pair<int, int> p : placed)
        std::swap(deck[p.first], *std::find(deck.begin(), deck.end(), p.second));
    return deck;
}

TEST(Deal, RedealRuleLooksAtPositionsSixToNine)
{
    struct Case {
        const char* what;
        std::vector<int> deck;
        bool redeal;
    };
    Case cases[] = {
        { "10, 20, 30 and another card", deckWith({ { 6, 10 }, { 7, 20 }, { 8, 30 }, { 9, 5 } }),
            true },
        { "three kings at 7 to 9", deckWith({ { 6, 5 }, { 7, 20 }, { 8, 30 }, { 9, 40 } }), true },
        { "four kings", deckWith({ { 6, 10 }, { 7, 20 }, { 8, 30 }, { 9, 40 } }), true },
        { "two kings", deckWith({ { 6, 10 }, { 7, 20 }, { 8, 5 }, { 9, 6 } }), false },
        { "kings at 5 and 10 do not count",
            deckWith({ { 5, 10 }, { 10, 20 }, { 8, 30 }, { 9, 40 } }), false },
        { "three kings in the human's hand",
            deckWith(
                { { 30, 10 }, { 31, 20 }, { 32, 30 }, { 6, 1 }, { 7, 2 }, { 8, 3 }, { 9, 4 } }),
            false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(needsRedeal(c.deck), c.redeal) << c.what;
}

// Takes a copy, so sorting leaves the caller's deck in its dealt order.
static bool isPermutation(std::vector<int> deck)
{
    std::sort(deck.begin(), deck.end());
    std::vector<int> all(40);
    std::iota(all.begin(), all.end(), 1);
    return deck == all;
}

TEST(Deal, DeckIsAPermutationThatPassesTheRedealRule)
{
    for (unsigned seed = 1; seed <= 500; ++seed) {
        seedRandom(seed);
        GameState state;
        state.dealCards();
        ASSERT_TRUE(isPermutation(state.deck)) << seed;
        ASSERT_FALSE(needsRedeal(state.deck)) << seed;
        EXPECT_EQ(state.cardsLeft, 40);
    }
}

TEST(Deal, ThrownAwayShuffleIsReplacedByAFreshOne)
{
    unsigned seed = 1;
    // Finds a seed whose first shuffle must be thrown away; the limit keeps the search from
    // running forever.
    for (;; ++seed) {
        seedRandom(seed);
        if (needsRedeal(shuffledDeck()))
            break;
        ASSERT_LT(seed, 100000u) << "no seed gives a shuffle to throw away";
    }
    seedRandom(seed);
    std::vector<int> thrownAway = shuffledDeck();
    std::vector<int> next = shuffledDeck();
    seedRandom(seed);
    GameState state;
    state.dealCards();
    EXPECT_NE(state.deck, thrownAway);
    // The second shuffle may break the rule too, and then the deal moves on to a later one.
    if (!needsRedeal(next)) {
        EXPECT_EQ(state.deck, next);
    }
}

TEST(Deal, DealResetsTheHandBookkeeping)
{
    GameState state = midHand(2);
    givePile(state, 1, { 3, 2, 1, 13 });
    state.lastTrickWinner = 3;
    state.dealCards();
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(state.piles[seat].empty());
    EXPECT_EQ(state.capturedPerSuit, (std::array<int, 4> { 0, 0, 0, 0 }));
    // 13 is the strength of a 3, the highest card in each suit.
    EXPECT_EQ(state.topOutstanding, (std::array<int, 4> { 13, 13, 13, 13 }));
    EXPECT_EQ(state.lastTrickWinner, 0);
}

TEST(Deal, HolderOfCardFourLeadsAndEverySlotHoldsItsDeckCard)
{
    // Position 29 is the last slot of seat 3 (29 / 10 + 1), and 35 falls to seat 4, the human.
    for (int position : { 0, 15, 29, 35 }) {
        GameState state;
        state.deck = deckWith({ { position, 4 } });
        int leader = state.showDeal();
        EXPECT_EQ(leader, position / 10 + 1);
        EXPECT_EQ(state.seatToPlay, leader);
        for (int p = 0; p < 40; ++p) {
            EXPECT_EQ(state.handCards[p], state.deck[p]);
            EXPECT_TRUE(state.inHand[p]);
        }
    }
    GameState state;
    state.deck = deckWith({ { 35, 4 } });
    state.showDeal();
    EXPECT_EQ(statusText(state.showTurn()), "You play");
}
