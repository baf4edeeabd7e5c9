#include "StrongPlayer.h"

#include <cstdint>

#include "DealSampler.h"
#include "Scoring.h"
#include "Strategy.h"

// FNV-1a over the facts of the view that change from decision to decision.
static std::uint64_t seedOf(const PlayerView& view, unsigned seed)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(value));
        hash *= 0x100000001B3ull;
    };
    mix(static_cast<int>(seed));
    mix(view.seat);
    for (int card : view.hand)
        mix(card);
    for (int i = 0; i < view.playedCount; ++i)
        mix(view.playedCards[i] * 8 + view.playedBy[i]);
    for (const std::vector<int>& pile : view.piles) {
        mix(-1);
        for (int card : pile)
            mix(card);
    }
    return hash;
}

// The table as the view shows it: the seat's own hand in its slots, the
// other hands empty until a guess fills them.
static GameState tableOf(const PlayerView& view)
{
    GameState table;
    table.handInProgress = true;
    table.seatToPlay = view.seat;
    for (int slot = 0; slot < handSize; ++slot) {
        int place = firstSlotOf(view.seat) + slot;
        table.handCards[place] = view.hand[slot];
        table.inHand[place] = view.hand[slot] >= 1;
    }
    table.trickCards = view.trickCards;
    table.ledSuit = view.ledSuit;
    table.cardsLeft = view.cardsLeft;
    table.piles = view.piles;
    table.capturedPerSuit = view.capturedPerSuit;
    table.topOutstanding = view.topOutstanding;
    table.lastTrickWinner = view.lastTrickWinner;
    table.matchTotals = view.matchTotals;
    return table;
}

static void dealGuess(GameState& table, int ownSeat, const std::array<CardList, 4>& hands)
{
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat == ownSeat)
            continue;
        for (int slot = 0; slot < handSize; ++slot) {
            int place = firstSlotOf(seat) + slot;
            bool held = slot < hands[seat - 1].size;
            table.handCards[place] = held ? hands[seat - 1][slot] : 0;
            table.inHand[place] = held;
        }
    }
}

// Plays card for seatToPlay, then every seat by the rule system through the
// same operations as the turn step, to the end of the hand; the points seat
// scores, or -1 when a play was refused (which the rules never produce).
static int playOut(GameState& table, int card, int seat)
{
    TableChange change;
    while (card >= 1) {
        int place = table.placeOfCard(table.seatToPlay, card);
        if (place < 0 || table.isLegal(table.seatToPlay, card) != PlayVerdict::Allowed)
            return -1;
        table.playCard(place);
        TrickView trick = table.readTrick();
        if (trick.count < seatCount) {
            table.seatToPlay = table.seatToPlay % seatCount + 1;
        } else {
            table.resolveTrick(trick, change);
            table.ledSuit = noSuit;
        }
        card = table.cardsLeft > 0 ? chooseCard(table.viewFor(table.seatToPlay)) : 0;
    }
    if (table.cardsLeft > 0)
        return -1;
    return scorePiles(table.piles, table.lastTrickWinner)[seat - 1];
}

int strongChoice(const PlayerView& view, unsigned seed, const StrongSettings& settings)
{
    if (view.seat < 1 || view.seat > seatCount)
        return 0;
    GameState table = tableOf(view);
    int ruleCard = chooseCard(table.viewFor(view.seat));
    CardList candidates;
    for (int card : view.hand) {
        if (card >= 1 && table.isLegal(view.seat, card) == PlayVerdict::Allowed)
            candidates.push(card);
    }
    if (candidates.size <= 1)
        return candidates.empty() ? 0 : candidates.front();
    long perSample = static_cast<long>(candidates.size) * view.cardsLeft;
    long affordable = settings.workLimit / (perSample > 0 ? perSample : 1);
    int samples = static_cast<int>(affordable < settings.samples ? affordable : settings.samples);
    samples = samples < 1 ? 1 : samples;

    DealSampler sampler(view);
    SampleRandom random(seedOf(view, seed));
    std::array<CardList, 4> hands;
    std::array<long, 10> sums {};
    GameState guess = table;
    GameState work = table;
    for (int sample = 0; sample < samples; ++sample) {
        if (!sampler.sample(random, hands))
            return ruleCard;
        dealGuess(guess, view.seat, hands);
        for (int i = 0; i < candidates.size; ++i) {
            work = guess;
            int points = playOut(work, candidates[i], view.seat);
            if (points < 0)
                return ruleCard;
            sums[i] += points;
        }
    }
    int best = 0;
    for (int i = 1; i < candidates.size; ++i) {
        if (sums[i] < sums[best])
            best = i;
    }
    for (int i = 0; i < candidates.size; ++i) {
        if (candidates[i] == ruleCard && sums[i] == sums[best])
            return ruleCard;
    }
    return candidates[best];
}

int strongCardFor(const GameState& state)
{
    return strongChoice(playerViewFor(state, state.seatToPlay), 0);
}
