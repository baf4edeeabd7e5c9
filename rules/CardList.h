// Up to ten cards in a fixed order, without heap allocation: one hand, or the
// part of it the strategy is looking at.
#pragma once

#include <array>
#include <initializer_list>

struct CardList {
    std::array<int, 10> cards {};
    int size = 0;

    CardList() = default;
    CardList(std::initializer_list<int> list)
    {
        for (int card : list)
            push(card);
    }

    bool empty() const { return size == 0; }
    int front() const { return cards[0]; }
    int back() const { return cards[size - 1]; }
    int operator[](int i) const { return cards[i]; }
    // Cards beyond the tenth are dropped; no hand holds more.
    void push(int card)
    {
        if (size < 10)
            cards[size++] = card;
    }
    void clear() { size = 0; }
    const int* begin() const { return cards.data(); }
    const int* end() const { return cards.data() + size; }
};
