// Sets of cards as bit masks, the form the rule system computes in. Each suit
// owns ten bits in trick-strength order: bit suit * 10 + strength - 4, so the
// 4 is the suit's lowest bit and the 3 its highest, and within one suit a
// higher bit always beats a lower one. Hands, piles, the trick and the cards
// still out are masks; a card number converts with bitOfCard / cardOfBit.
#pragma once

#include <cstdint>

#include "Cards.h"

using CardMask = std::uint64_t;

const int maskBits = 40;
const CardMask suitField = 0x3FF;
// Within a suit: the ace, the 2 and the 3 are its three highest bits.
const int aceBit = 7;
const int highCardBit = aceBit;

constexpr int bitOfCard(int card)
{
    return ((card - 1) / 10) * 10 + ((card % 10 == 0 ? 10 : card % 10) + 6) % 10;
}

constexpr int cardOfBit(int bit)
{
    return (bit / 10) * 10 + (bit % 10 + 3) % 10 + 1;
}

constexpr int suitOfBit(int bit)
{
    return bit / 10;
}

// 4 to 13, as strengthOf.
constexpr int strengthOfBit(int bit)
{
    return bit % 10 + 4;
}

constexpr CardMask maskOfCard(int card)
{
    return CardMask { 1 } << bitOfCard(card);
}

constexpr CardMask suitMask(int suit)
{
    return suitField << (suit * 10);
}

inline int countOf(CardMask mask)
{
    return __builtin_popcountll(mask);
}

// Lowest and highest bit of a non-empty mask.
inline int lowestBit(CardMask mask)
{
    return __builtin_ctzll(mask);
}

inline int highestBit(CardMask mask)
{
    return 63 - __builtin_clzll(mask);
}

// The ten strength positions of a mask folded over the four suits.
inline unsigned strengthsIn(CardMask mask)
{
    return static_cast<unsigned>((mask | mask >> 10 | mask >> 20 | mask >> 30) & suitField);
}

// Per suit, the highest strength whose card is in no pile (never below 4).
inline int topOutstandingIn(CardMask captured, int suit)
{
    unsigned out = ~static_cast<unsigned>(captured >> (suit * 10)) & 0x3FE;
    return out == 0 ? 4 : 31 - __builtin_clz(out) + 4;
}

// The cards of a hand in its slots (0 for an empty slot).
template <typename Slots> CardMask maskOfSlots(const Slots& slots)
{
    CardMask mask = 0;
    for (int card : slots) {
        if (card >= 1 && card <= cardCount)
            mask |= maskOfCard(card);
    }
    return mask;
}
