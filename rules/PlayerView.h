// What one seat may know at the table when it decides: its own hand, every
// card played in this hand and by whom, the suits the other seats have shown
// they lack, the piles, the number of cards each seat still holds and the
// match totals. It never holds another seat's cards; a player that needs
// them has to guess them from these facts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Cards.h"

class GameState;

struct PlayerView {
    int seat = 0;
    // The seat's ten hand slots in slot order; 0 for a card already played.
    std::array<int, 10> hand {};
    // Cards each seat still holds, index 0 = seat 1 (the backs on the table).
    std::array<int, 4> handCounts {};
    // The card on each seat's trick place, 0 for an empty place.
    std::array<int, 4> trickCards {};
    int ledSuit = noSuit;
    int cardsLeft = cardCount;
    int seatToPlay = 0;
    // This hand's cards in playing order and their seats; playedCount
    // entries are filled. A position may start in mid-hand with fewer
    // entries than cards played; the piles then tell the rest.
    std::array<int, 40> playedCards {};
    std::array<int, 40> playedBy {};
    int playedCount = 0;
    // voids[seat - 1][suit]: the seat did not follow that suit when it was
    // led, so it holds none of it.
    std::array<std::array<bool, 4>, 4> voids {};
    // The piles' bookkeeping, as on the table.
    std::array<std::vector<int>, 4> piles;
    std::array<int, 4> capturedPerSuit {};
    std::array<int, 4> topOutstanding { 13, 13, 13, 13 };
    int lastTrickWinner = 0;
    std::array<int, 4> matchTotals {};
};

// The view of seat at this moment of state. The other seats' hands are read
// only to count their cards.
PlayerView playerViewFor(const GameState& state, int seat);

// Marks in view.voids every suit a seat failed to follow in the recorded
// plays (each four consecutive plays form a trick, the first one leads).
void markShownVoids(PlayerView& view);

// FNV-1a over salt and the facts of the view that change from decision to
// decision: the seed of a player whose guesses must repeat for the same view.
std::uint64_t viewDigest(const PlayerView& view, int salt);
