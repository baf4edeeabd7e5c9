// Guesses at the hidden hands that explain what the other seats have played:
// a Markov chain over deals of the unseen cards. A move swaps two unplayed
// cards between two other seats, or two cards between slots of one seat's
// hand. Every deal the chain visits agrees with the shown voids, with the
// hand sizes and with the rule that the seat that opened the hand holds the
// 4 of coins until it is played. Its energy counts the past cards that the
// rule system would not have played from the guessed hands; a seat known to
// play by the rule system weighs each such card heavily, any other seat only
// lightly, so its guesses lean towards the rule system's reading without ever
// ruling a deal out.
#pragma once

#include <array>
#include <cstdint>

#include "CardMask.h"
#include "DealSampler.h"
#include "PlayerView.h"
#include "Strategy.h"
#include "TablePosition.h"

struct InferenceSettings {
    // Per seat (index 0 = seat 1): whether it plays by the rule system.
    std::array<bool, 4> ruleSeats {};
    // The weight of one unexplained card: exp(-weight) per card.
    double ruleWeight = 6.0;
    double otherWeight = 0.5;
};

class HandInference {
public:
    HandInference(const PlayerView& view, const InferenceSettings& settings, std::uint64_t seed);

    // False when no deal agrees with the view.
    bool consistent() const { return ready; }
    // Runs steps moves of the chain.
    void advance(int steps);
    // Gives the other seats of position their guessed hands and slots.
    void fill(TablePosition& position) const;
    // The past cards of the other seats that the rule system would not have
    // played from the given hidden hands and slots (for tests: the true deal
    // of rule-system seats explains every card).
    int unexplainedCards(const TablePosition& deal);
    // Rule system decisions evaluated so far (the chain's work).
    long work() const { return evaluations; }

private:
    // One past card of another seat and what the rule system saw then.
    struct PastPlay {
        RuleSituation situation;
        int bit = 0;
    };

    void readPast(const PlayerView& view);
    void startChain(const PlayerView& view);
    bool mayHold(int seat, int bit) const;
    double energyOf(int seat);
    bool swapCards();
    bool swapSlots();

    SampleRandom random;
    int ownSeat = 0;
    // Hidden cards of each seat and the slot of every card by bit (played
    // cards of a seat keep a slot too: ties are broken in slot order).
    std::array<CardMask, 4> hidden {};
    std::array<std::int8_t, maskBits> slotOfBit {};
    std::array<std::array<bool, 4>, 4> voids {};
    // Card 4 while the opening seat still holds it, -1 otherwise.
    int pinnedBit = -1;
    std::array<std::array<PastPlay, handSize>, 4> past {};
    std::array<int, 4> pastCount {};
    std::array<double, 4> weights {};
    std::array<double, 4> energies {};
    // The other seats that still hold cards.
    std::array<int, 3> holders {};
    int holderCount = 0;
    long evaluations = 0;
    bool ready = false;
};
