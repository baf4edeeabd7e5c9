// Guesses at the hidden hands: deals of the cards a seat has not seen to the
// other seats that agree with everything the seat knows (each seat gets as
// many cards as it holds, and no card of a suit it has shown it lacks).
#pragma once

#include <array>
#include <cstdint>

#include "CardList.h"
#include "PlayerView.h"

// A small seeded generator (xorshift64*), so that a guess depends on its seed
// alone and never on the game's shared random numbers.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed);
    std::uint32_t next();
    // A value from 0 to count - 1; count >= 1.
    int below(int count);

private:
    std::uint64_t state;
};

class DealSampler {
public:
    explicit DealSampler(const PlayerView& view);

    // False when no deal agrees with the view (the view contradicts itself).
    bool consistent() const { return feasible; }
    // One deal: hands[s - 1] for every seat s other than the view's, empty
    // for the view's own seat. False when the view is inconsistent.
    bool sample(SampleRandom& random, std::array<CardList, 4>& hands);

private:
    bool place(int card, std::array<bool, 30>& visited);

    std::array<int, 30> unseen {};
    int unseenCount = 0;
    // One entry per card still to be dealt: the seat it goes to.
    std::array<int, 30> slotSeat {};
    std::array<int, 30> slotCard {};
    int slotCount = 0;
    std::array<std::array<bool, 4>, 4> voids {};
    bool feasible = false;
};
