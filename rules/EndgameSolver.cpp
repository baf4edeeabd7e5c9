/*
 * Searches the rest of a hand by playing rule-system cards until the solved seat is to play, then
 * branching over that seat's legal cards and keeping the lowest final score. Results for positions
 * at a trick's start are kept in a table shared by the whole search.
 */
#include "EndgameSolver.h"

static std::uint64_t mixed(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

// The key of a position at the start of a trick: the hands, the piles and
// the seat to lead.
static std::uint64_t keyOf(const TablePosition& position)
{
    std::uint64_t key = static_cast<std::uint64_t>(position.seatToPlay);
    for (int seat = 0; seat < seatCount; ++seat) {
        key = mixed(key, position.hands[seat]);
        key = mixed(key, position.piles[seat]);
    }
    return key | 1;
}

int EndgameSolver::bestPoints(const TablePosition& position, int forSeat, long& work)
{
    seat = forSeat;
    // The key leaves out the solved seat, so a new generation retires points stored for earlier
    // calls without clearing the table.
    generation += 1;
    return search(position, work);
}

int EndgameSolver::search(TablePosition position, long& work)
{
    while (position.cardsLeft > 0 && position.seatToPlay != seat) {
        position.play(position.ruleBit());
        work += 1;
    }
    if (position.cardsLeft == 0)
        return position.scores()[seatIndexOf(seat)];
    Entry* entry = nullptr;
    std::uint64_t key = 0;
    // The key doesn't cover cards lying in the trick, so positions inside a trick are neither
    // looked up nor stored.
    if (position.trickCount == 0) {
        key = keyOf(position);
        entry = &table[key % table.size()];
        if (entry->generation == generation && entry->key == key)
            return entry->points;
    }
    int best = 1000;
    for (CardMask legal = position.legalCards(); legal != 0; legal &= legal - 1) {
        TablePosition next = position;
        next.play(lowestBit(legal));
        work += 1;
        int points = search(next, work);
        best = points < best ? points : best;
        if (best == 0)
            break;
    }
    if (entry != nullptr) {
        entry->key = key;
        entry->generation = generation;
        entry->points = best;
    }
    return best;
}
