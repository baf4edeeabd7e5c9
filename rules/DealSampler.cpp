/*
 * The constructor turns a view into a list of unseen cards and a list of slots, one for each card
 * another seat still holds, and sample() shuffles both and matches them. place() seats one card at
 * a time and may shift earlier ones. Once a check or a match fails, feasible stays false and
 * sample() returns empty hands.
 */
#include "DealSampler.h"

#include <utility>

// A zero state would stay zero through every shift and xor in next(), so seed 0 is swapped for a
// nonzero constant.
SampleRandom::SampleRandom(std::uint64_t seed)
    : state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed)
{
}

std::uint32_t SampleRandom::next()
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

int SampleRandom::below(int count)
{
    // Scales the 32-bit draw without a division: with count 4, a draw of 0x80000000 gives 2.
    return static_cast<int>((static_cast<std::uint64_t>(next()) * count) >> 32);
}

DealSampler::DealSampler(const PlayerView& view)
    : voids(view.voids)
{
    std::array<bool, cardCount + 1> known {};
    for (int card : view.hand)
        known[card] = true;
    for (int card : view.trickCards)
        known[card] = true;
    for (const std::vector<int>& pile : view.piles) {
        for (int card : pile)
            known[card] = true;
    }
    for (int card = 1; card <= cardCount; ++card) {
        if (!known[card] && unseenCount < 30)
            unseen[unseenCount++] = card;
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat == view.seat)
            continue;
        for (int i = 0; i < view.handCounts[seat - 1] && slotCount < 30; ++i)
            slotSeat[slotCount++] = seat;
    }
    feasible = slotCount == unseenCount;
    // Catches a card that no seat may hold; cards competing for too few slots show up only in
    // place().
    for (int i = 0; i < unseenCount && feasible; ++i) {
        bool someSeat = false;
        for (int seat = 1; seat <= seatCount; ++seat)
            someSeat = someSeat
                || (seat != view.seat && view.handCounts[seat - 1] > 0
                    && !voids[seat - 1][suitOf(unseen[i])]);
        feasible = someSeat;
    }
}

// Finds a slot for card, moving cards already placed to other slots of
// seats that may hold them when needed (an augmenting path).
bool DealSampler::place(int card, std::array<bool, 30>& visited)
{
    int suit = suitOf(card);
    for (int slot = 0; slot < slotCount; ++slot) {
        if (visited[slot] || voids[slotSeat[slot] - 1][suit])
            continue;
        visited[slot] = true;
        // If the new card fits only slot 0, the card there moves to another slot it may use;
        // visited keeps this recursion from circling.
        if (slotCard[slot] == 0 || place(slotCard[slot], visited)) {
            slotCard[slot] = card;
            return true;
        }
    }
    return false;
}

bool DealSampler::sample(SampleRandom& random, std::array<CardList, 4>& hands)
{
    for (CardList& hand : hands)
        hand.clear();
    if (!feasible)
        return false;
    // Random orders of cards and of slots make the matching a random deal.
    for (int i = slotCount - 1; i > 0; --i)
        std::swap(slotSeat[i], slotSeat[random.below(i + 1)]);
    for (int i = unseenCount - 1; i > 0; --i)
        std::swap(unseen[i], unseen[random.below(i + 1)]);
    slotCard.fill(0);
    for (int i = 0; i < unseenCount; ++i) {
        std::array<bool, 30> visited {};
        if (!place(unseen[i], visited)) {
            // Suits and counts don't change between samples, so one unplaceable card rules out
            // every order.
            feasible = false;
            return false;
        }
    }
    for (int slot = 0; slot < slotCount; ++slot)
        hands[slotSeat[slot] - 1].push(slotCard[slot]);
    return true;
}
