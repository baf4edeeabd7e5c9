#include "ExpertPlayer.h"

#include <cstdint>

#include "EndgameSolver.h"
#include "Legality.h"
#include "Scoring.h"
#include "SeatPlayer.h"

// FNV-1a over the facts of the view that change from decision to decision.
static std::uint64_t seedOf(const PlayerView& view, unsigned seed)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(value));
        hash *= 0x100000001B3ull;
    };
    mix(static_cast<int>(seed) ^ 0x5EED);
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

// What a card is worth to a human eye, in thirds of a point: the ace of
// sticks most, then the other aces, then the cards that count in threes.
static int worthOf(int bit)
{
    if (bit == bitOfCard(31))
        return 33;
    if (bit % 10 == aceBit)
        return 3;
    int rank = rankOf(cardOfBit(bit));
    return rank <= 3 || rank >= 8 ? 1 : 0;
}

// The seat's points after playing bit on the guessed deal: the rule system
// for every seat down to the endgame, then the exact endgame.
static int pointsAfter(TablePosition position, int bit, int seat, int endgameCards,
    EndgameSolver& solver, long& work)
{
    position.play(bit);
    work += 1;
    while (position.cardsLeft > endgameCards) {
        position.play(position.ruleBit());
        work += 1;
    }
    return solver.bestPoints(position, seat, work);
}

// Among the cards whose mean lies within margin of the best: the ace of
// sticks when the seat cannot follow, then the card worth most, then the
// lower mean, then the weaker card, then the lower suit; never slot order.
static int pickCard(const std::array<int, handSize>& bits, const std::array<long, handSize>& sums,
    int count, long deals, double margin, bool discarding)
{
    long best = sums[0];
    for (int i = 1; i < count; ++i)
        best = sums[i] < best ? sums[i] : best;
    double limit = static_cast<double>(best) + margin * static_cast<double>(deals);
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        if (static_cast<double>(sums[i]) > limit)
            continue;
        if (discarding && bits[i] == bitOfCard(31))
            return bits[i];
        if (chosen < 0)
            chosen = i;
        else if (worthOf(bits[i]) != worthOf(bits[chosen]))
            chosen = worthOf(bits[i]) > worthOf(bits[chosen]) ? i : chosen;
        else if (sums[i] != sums[chosen])
            chosen = sums[i] < sums[chosen] ? i : chosen;
        else if (strengthOfBit(bits[i]) != strengthOfBit(bits[chosen]))
            chosen = strengthOfBit(bits[i]) < strengthOfBit(bits[chosen]) ? i : chosen;
    }
    return bits[chosen];
}

int expertChoice(const PlayerView& view, unsigned seed, const ExpertSettings& settings)
{
    if (view.seat < 1 || view.seat > seatCount)
        return 0;
    TablePosition base = positionOf(view);
    CardMask legal = base.legalCards();
    std::array<int, handSize> bits {};
    int count = 0;
    for (CardMask rest = legal; rest != 0 && count < handSize; rest &= rest - 1)
        bits[count++] = lowestBit(rest);
    if (count <= 1)
        return count == 0 ? 0 : cardOfBit(bits[0]);
    HandInference chain(view, settings.inference, seedOf(view, seed));
    if (!chain.consistent()) {
        int ruleBit = base.ruleBit();
        return ruleBit < 0 ? 0 : cardOfBit(ruleBit);
    }
    EndgameSolver solver;
    std::array<long, handSize> sums {};
    long work = 0;
    long deals = 0;
    chain.advance(settings.burnIn);
    while (deals < settings.deals && work + chain.work() < settings.workLimit) {
        if (deals > 0)
            chain.advance(settings.stepsPerDeal);
        TablePosition guess = base;
        chain.fill(guess);
        for (int i = 0; i < count; ++i)
            sums[i] += pointsAfter(guess, bits[i], view.seat, settings.endgameCards, solver, work);
        deals += 1;
    }
    bool discarding = view.ledSuit != noSuit
        && (base.hands[seatIndexOf(view.seat)] & suitMask(view.ledSuit)) == 0;
    double margin = discarding ? settings.discardTieMargin : settings.tieMargin;
    return cardOfBit(pickCard(bits, sums, count, deals, margin, discarding));
}

int expertCardFor(const GameState& state)
{
    ExpertSettings settings;
    for (int seat = 1; seat <= seatCount; ++seat)
        settings.inference.ruleSeats[seatIndexOf(seat)]
            = seat != state.seatToPlay && &state.playerAt(seat) == &ruleSystemPlayer();
    return expertChoice(playerViewFor(state, state.seatToPlay), 0, settings);
}
