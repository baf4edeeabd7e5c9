// The joining side's picture of the table: the host's messages applied to a
// GameState that the window shows as it shows its own game. The mirror holds
// only what this seat was told: its own cards, the cards played, the piles
// the tricks went to, the totals. Seats are turned so that this player sits
// at seat 4, at the bottom, and the others follow in playing order (the next
// seat to play is seat 1, on the left), as in the game alone.
//
// Each applied message gives the TableChange that the window shows; the
// rules run here only to place cards (the winner the mirror works out is
// checked against the host's, which holds).
#pragma once

#include <array>
#include <string>

#include "Message.h"
#include "rules/GameState.h"

class ClientMirror {
public:
    // The seat the host gave this player (welcome).
    void setSeat(int hostSeat) { mySeat = hostSeat; }
    int seat() const { return mySeat; }
    // The seat in the window for a seat of the host, and back.
    int localSeatOf(int hostSeat) const;
    int hostSeatOf(int localSeat) const;

    // Applies one message to game; deal, card, trick, hand and match change
    // it, the others leave it alone.
    TableChange apply(const Message& message, GameState& game);
    // The names of the seats as the window shows them, local seat 1 first,
    // and which of them are people.
    std::array<std::string, 4> localNames(const Message& seats) const;

private:
    TableChange applyDeal(const Message& message, GameState& game);
    TableChange applyCard(const Message& message, GameState& game);
    TableChange applyTrick(const Message& message, GameState& game);
    TableChange applyHand(const Message& message, GameState& game);
    TableChange applyMatch(const Message& message, GameState& game);
    template <typename T>
    std::array<T, 4> turned(const std::array<T, 4>& bySeat) const;

    int mySeat = 4;
    int shownMatch = -1;
};
