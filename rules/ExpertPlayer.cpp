#include "ExpertPlayer.h"

#include <algorithm>
#include <cstdint>
#include <pthread.h>

#include "EndgameSolver.h"
#include "Legality.h"
#include "Scoring.h"
#include "SeatPlayer.h"

// Apart from the strong player's seeds, so the two never draw the same deals.
static std::uint64_t seedOf(const PlayerView& view, unsigned seed)
{
    return viewDigest(view, static_cast<int>(seed) ^ 0x5EED);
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

namespace {

// One chain's share of a decision: its deals and, per legal card, the sum of
// the seat's points over them.
struct ChainWork {
    const PlayerView* view = nullptr;
    const ExpertSettings* settings = nullptr;
    const TablePosition* base = nullptr;
    const std::array<int, handSize>* bits = nullptr;
    int count = 0;
    std::uint64_t seed = 0;
    std::array<long, handSize> sums {};
    long deals = 0;
    bool consistent = false;
};

void runChain(ChainWork& share)
{
    const ExpertSettings& settings = *share.settings;
    HandInference chain(*share.view, settings.inference, share.seed);
    share.consistent = chain.consistent();
    if (!share.consistent)
        return;
    EndgameSolver solver;
    long work = 0;
    chain.advance(settings.burnIn);
    while (share.deals < settings.deals && work + chain.work() < settings.workLimit) {
        if (share.deals > 0)
            chain.advance(settings.stepsPerDeal);
        TablePosition guess = *share.base;
        chain.fill(guess);
        for (int i = 0; i < share.count; ++i)
            share.sums[i] += pointsAfter(guess, (*share.bits)[i], share.view->seat,
                settings.endgameCards, solver, work);
        share.deals += 1;
    }
}

void* runChainThread(void* share)
{
    runChain(*static_cast<ChainWork*>(share));
    return nullptr;
}

// The chains, each but the first in a thread of its own when one can be
// started (else in this thread after the first); each chain's work is fixed,
// so the sums do not depend on the threads.
void runChains(std::array<ChainWork, maximumChains>& shares, int chains)
{
    std::array<pthread_t, maximumChains> threads {};
    std::array<bool, maximumChains> started {};
    for (int k = 1; k < chains; ++k)
        started[k] = pthread_create(&threads[k], nullptr, runChainThread, &shares[k]) == 0;
    runChain(shares[0]);
    for (int k = 1; k < chains; ++k) {
        if (started[k])
            pthread_join(threads[k], nullptr);
        else
            runChain(shares[k]);
    }
}

} // namespace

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
    int chains = settings.chains < 1 ? 1 : std::min(settings.chains, maximumChains);
    std::array<ChainWork, maximumChains> shares {};
    for (int k = 0; k < chains; ++k) {
        shares[k].view = &view;
        shares[k].settings = &settings;
        shares[k].base = &base;
        shares[k].bits = &bits;
        shares[k].count = count;
        shares[k].seed = seedOf(view, seed) + 0x9E3779B97F4A7C15ull * static_cast<unsigned>(k);
    }
    if (chains == 1)
        runChain(shares[0]);
    else
        runChains(shares, chains);
    if (!shares[0].consistent) {
        int ruleBit = base.ruleBit();
        return ruleBit < 0 ? 0 : cardOfBit(ruleBit);
    }
    std::array<long, handSize> sums {};
    long deals = 0;
    for (int k = 0; k < chains; ++k) {
        for (int i = 0; i < count; ++i)
            sums[i] += shares[k].sums[i];
        deals += shares[k].deals;
    }
    bool discarding = view.ledSuit != noSuit
        && (base.hands[seatIndexOf(view.seat)] & suitMask(view.ledSuit)) == 0;
    double margin = discarding ? settings.discardTieMargin : settings.tieMargin;
    return cardOfBit(pickCard(bits, sums, count, deals, margin, discarding));
}

int expertCardFor(const GameState& state, int chains)
{
    ExpertSettings settings;
    settings.chains = chains;
    for (int seat = 1; seat <= seatCount; ++seat)
        settings.inference.ruleSeats[seatIndexOf(seat)]
            = seat != state.seatToPlay && &state.playerAt(seat) == &ruleSystemPlayer();
    return expertChoice(playerViewFor(state, state.seatToPlay), 0, settings);
}
