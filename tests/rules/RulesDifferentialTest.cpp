// The rule system's behaviour held against a recorded digest. Seeded hands
// are played to their end, each card either the rule system's choice or a
// random legal card, so the positions reach far beyond the rule system's own
// games. At every decision the digest takes the rule system's card, its
// sorted candidate list and the legality verdict of every card in the hand;
// at the end of every hand the scores. Any change in a choice, a verdict or a
// score changes the digest.
//
//   rules_differential                      the test (2,000,000 decisions)
//   rules_differential --record HANDS       prints the digest of HANDS hands
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "rules/Cards.h"
#include "rules/DealSampler.h"
#include "rules/GameState.h"
#include "rules/Scoring.h"
#include "rules/Strategy.h"
#include "rules/TablePosition.h"

namespace {

struct Digest {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    long decisions = 0;
    // Decisions where the card-mask position played alongside the table
    // disagreed with it (not part of the recording).
    long maskDisagreements = 0;
    void mix(int value)
    {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(value));
        hash *= 0x100000001B3ull;
    }
};

void dealRandomly(GameState& state, SampleRandom& random)
{
    state.dealCards();
    for (int i = 0; i < cardCount; ++i)
        state.deck[i] = i + 1;
    for (int i = cardCount - 1; i > 0; --i)
        std::swap(state.deck[i], state.deck[random.below(i + 1)]);
    state.showDeal();
    state.handInProgress = true;
    state.ledSuit = noSuit;
    state.trickCards = {};
}

void recordDecision(const GameState& state, const TablePosition& position, Digest& digest)
{
    SeatView view = state.viewFor(state.seatToPlay);
    int card = chooseCard(view);
    digest.mix(card);
    CardMask legal = 0;
    for (int held : view.hand) {
        if (held >= 1 && state.isLegal(state.seatToPlay, held) == PlayVerdict::Allowed)
            legal |= maskOfCard(held);
    }
    int bit = position.ruleBit();
    if (position.legalCards() != legal || bit < 0 || cardOfBit(bit) != card
        || position.seatToPlay != state.seatToPlay)
        digest.maskDisagreements += 1;
    CardList sorted = sortedCandidates(view);
    digest.mix(sorted.size);
    for (int card : sorted)
        digest.mix(card);
    for (int card : view.hand)
        digest.mix(card >= 1 ? static_cast<int>(state.isLegal(state.seatToPlay, card)) : -1);
    digest.decisions += 1;
}

// The card seatToPlay plays: the rule system's with probability ruleShare
// in 8, a random legal card otherwise.
int nextCard(const GameState& state, SampleRandom& random, int ruleShare)
{
    if (static_cast<int>(random.below(8)) < ruleShare)
        return state.chooseCard();
    CardList legal;
    for (int card : state.handOf(state.seatToPlay)) {
        if (card >= 1 && state.isLegal(state.seatToPlay, card) == PlayVerdict::Allowed)
            legal.push(card);
    }
    return legal.empty() ? 0 : legal[random.below(legal.size)];
}

bool playHand(GameState& state, SampleRandom& random, Digest& digest)
{
    dealRandomly(state, random);
    TablePosition position = positionOf(state);
    int ruleShare = random.below(9);
    TableChange change;
    while (state.cardsLeft > 0) {
        recordDecision(state, position, digest);
        int card = nextCard(state, random, ruleShare);
        int place = state.placeOfCard(state.seatToPlay, card);
        if (place < 0)
            return false;
        position.play(bitOfCard(card));
        state.playCard(place);
        TrickView trick = state.readTrick();
        if (trick.count < seatCount) {
            state.seatToPlay = state.seatToPlay % seatCount + 1;
        } else {
            state.resolveTrick(trick, change);
            state.ledSuit = noSuit;
        }
    }
    for (int points : scorePiles(state.piles, state.lastTrickWinner))
        digest.mix(points);
    if (position.scores() != scorePiles(state.piles, state.lastTrickWinner))
        digest.maskDisagreements += 1;
    for (int seat = 1; seat <= seatCount; ++seat)
        digest.mix(state.pilePointsOf(seat));
    return true;
}

Digest digestOf(long hands)
{
    Digest digest;
    SampleRandom random(20261218);
    GameState state;
    for (long hand = 0; hand < hands; ++hand) {
        if (!playHand(state, random, digest)) {
            digest.mix(-2);
            break;
        }
    }
    return digest;
}

} // namespace

// Recorded from the rule code before it moved to card masks.
TEST(RulesDifferential, ChoicesVerdictsAndScoresMatchTheRecording)
{
    Digest digest = digestOf(50000);
    EXPECT_EQ(digest.decisions, 2000000);
    EXPECT_EQ(digest.hash, 0x4D13D77631203DADull);
    EXPECT_EQ(digest.maskDisagreements, 0);
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--record") == 0) {
        Digest digest = digestOf(std::atol(argv[2]));
        std::printf("%ld decisions, digest 0x%016llXull, %ld disagreements of the positions\n",
            digest.decisions, static_cast<unsigned long long>(digest.hash),
            digest.maskDisagreements);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
