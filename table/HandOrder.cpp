/*
 * Keeps a permutation of the hand's slots together with its inverse, so a lookup in either
 * direction is a single array read. Both arrays are rebuilt together by arrange, which the
 * constructor also calls, so they agree from the start.
 */
#include "HandOrder.h"

#include <algorithm>

namespace {

bool validSlot(int slot)
{
    return slot >= 0 && slot < handSize;
}

// Suit first, then the stronger card to the left.
bool shownBefore(Card a, Card b)
{
    if (suitOf(a) != suitOf(b))
        return suitOf(a) < suitOf(b);
    return strengthOf(a) > strengthOf(b);
}

} // namespace

HandOrder::HandOrder()
{
    arrange({}, false);
}

void HandOrder::arrange(const std::array<Card, handSize>& row, bool sorted)
{
    for (int slot = 0; slot < handSize; ++slot)
        handAt[slot] = slot;
    // One empty slot (0) is enough to keep the deal order.
    const bool dealt = std::all_of(row.begin(), row.end(), [](Card card) { return card >= 1; });
    if (sorted && dealt)
        std::stable_sort(handAt.begin(), handAt.end(),
            [&row](int a, int b) { return shownBefore(row[a], row[b]); });
    // With hand slot 7 shown leftmost, handAt[0] is 7 and shownAt[7] becomes 0.
    for (int shown = 0; shown < handSize; ++shown)
        shownAt[handAt[shown]] = shown;
}

int HandOrder::handSlotAt(int shownSlot) const
{
    return validSlot(shownSlot) ? handAt[shownSlot] : -1;
}

int HandOrder::shownSlotOf(int handSlot) const
{
    return validSlot(handSlot) ? shownAt[handSlot] : -1;
}

bool HandOrder::isDealOrder() const
{
    for (int slot = 0; slot < handSize; ++slot)
        if (handAt[slot] != slot)
            return false;
    return true;
}
