/*
 * Chooses a card by sampling: it guesses the other hands, plays every legal card out on each guess
 * and adds up the seat's own points. The rule system supplies all later plays, the tie-break and
 * the fallback when a guess or a playout fails.
 */
#include "StrongPlayer.h"

#include <cstdint>

#include "DealSampler.h"
#include "Scoring.h"
#include "Strategy.h"
#include "TablePosition.h"

static std::uint64_t seedOf(const PlayerView& view, unsigned seed)
{
    return viewDigest(view, static_cast<int>(seed));
}

// Plays card for seatToPlay, then every seat by the rule system to the end of
// the hand; the points seat scores, or -1 when a play was refused (which the
// rules never produce).
static int playOut(TablePosition work, int card, int seat)
{
    // work is a copy, so every candidate starts from the same guessed position.
    int bit = bitOfCard(card);
    while (bit >= 0) {
        if ((work.legalCards() >> bit & 1) == 0)
            return -1;
        work.play(bit);
        // The rule system is asked only while cards remain; -1 ends the loop, and the check after
        // it tells a finished hand from a stuck one.
        bit = work.cardsLeft > 0 ? work.ruleBit() : -1;
    }
    if (work.cardsLeft > 0)
        return -1;
    return work.scores()[seat - 1];
}

int strongChoice(const PlayerView& view, unsigned seed, const StrongSettings& settings)
{
    if (view.seat < 1 || view.seat > seatCount)
        return 0;
    TablePosition guess = positionOf(view);
    // Needs only the seat's own hand, so it can run before the other hands are guessed.
    int ruleBit = guess.ruleBit();
    int ruleCard = ruleBit < 0 ? 0 : cardOfBit(ruleBit);
    CardMask legal = guess.legalCards();
    CardList candidates;
    for (int card : view.hand) {
        if (card >= 1 && card <= cardCount && (legal & maskOfCard(card)) != 0)
            candidates.push(card);
    }
    // With no choice to make, no sampling is needed.
    if (candidates.size <= 1)
        return candidates.empty() ? 0 : candidates.front();
    long perSample = static_cast<long>(candidates.size) * view.cardsLeft;
    // Ten candidates with 40 cards left cost 400 plays a sample, so a limit of 30000 affords 75
    // samples; five with 20 left could afford 300 and are capped by settings.samples.
    long affordable = settings.workLimit / (perSample > 0 ? perSample : 1);
    int samples = static_cast<int>(affordable < settings.samples ? affordable : settings.samples);
    samples = samples < 1 ? 1 : samples;

    DealSampler sampler(view);
    SampleRandom random(seedOf(view, seed));
    std::array<CardList, 4> hands;
    std::array<long, 10> sums {};
    for (int sample = 0; sample < samples; ++sample) {
        if (!sampler.sample(random, hands))
            return ruleCard;
        // The seat's own hand is known from the view and stays as it is.
        for (int seat = 1; seat <= seatCount; ++seat) {
            if (seat != view.seat)
                guess.setHand(seat, hands[seatIndexOf(seat)]);
        }
        for (int i = 0; i < candidates.size; ++i) {
            int points = playOut(guess, candidates[i], view.seat);
            if (points < 0)
                return ruleCard;
            // All candidates meet the same guesses, so comparing sums is the same as comparing
            // means.
            sums[i] += points;
        }
    }
    int best = 0;
    for (int i = 1; i < candidates.size; ++i) {
        if (sums[i] < sums[best])
            best = i;
    }
    // Without this pass a tie would go to the earliest hand slot, since the search above replaces
    // best only on a strictly lower sum.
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
