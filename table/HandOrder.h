// HandOrder: where each card of the player's row stands on the screen. The
// engine keeps the row in the order it was dealt (hand slots 0 to 9, card
// places 30 to 39); the table shows it either in that order or sorted by suit
// (coins, cups, swords, sticks) and, within a suit, from the strongest card
// to the weakest (3, 2, ace, king, knight, knave, 7, 6, 5, 4). This is the
// one map between a slot shown (0 the leftmost) and a slot of the hand; the
// keyboard's slots and digits count shown slots, the rules hand slots.
#pragma once

#include "rules/Cards.h"

#include <array>

class HandOrder {
public:
    HandOrder();

    // The order for a dealt row (its cards by hand slot; 0 for none):
    // sorted, or as dealt. A row without cards stays as dealt.
    void arrange(const std::array<Card, handSize>& row, bool sorted);

    // The hand slot shown at a slot of the screen, and back; -1 outside 0..9.
    int handSlotAt(int shownSlot) const;
    int shownSlotOf(int handSlot) const;
    bool isDealOrder() const;

private:
    std::array<int, handSize> handAt {};
    std::array<int, handSize> shownAt {};
};
