// The exact end of a hand for one seat against rule-system seats: the other
// seats play the rule system's cards, the seat chooses among its legal cards
// to end with the fewest points. A one-player search with a transposition
// table over the positions at the start of each trick.
#pragma once

#include <array>
#include <cstdint>

#include "TablePosition.h"

class EndgameSolver {
public:
    // The fewest points seat can end position with; work grows by the cards
    // played in the search.
    int bestPoints(const TablePosition& position, int seat, long& work);

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
        int points = 0;
    };

    int search(TablePosition position, long& work);

    int seat = 0;
    std::uint32_t generation = 0;
    std::array<Entry, 1024> table {};
};
