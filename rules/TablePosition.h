// One hand in play as card masks: every seat's hand, the piles, the trick and
// whose turn it is. The look-ahead players copy it and play it out card by
// card; each step is a few mask operations, and ruleBit decides for a seat
// with the one rule system. A position is made from the table (GameState),
// or filled from a seat's view plus guessed hands.
#pragma once

#include <array>
#include <cstdint>

#include "CardMask.h"
#include "Strategy.h"

#include "CardList.h"

class GameState;
struct PlayerView;

struct TablePosition {
    // Index 0 = seat 1.
    std::array<CardMask, 4> hands {};
    std::array<CardMask, 4> piles {};
    // Every card in a pile.
    CardMask captured = 0;
    // The hand slot of each card by bit; the rule system breaks ties of equal
    // strengths in slot order.
    std::array<std::int8_t, maskBits> slotOfBit {};
    // The cards on the trick and its state: the suit led (noSuit while
    // empty), the best strength of the suit led and the seat holding it.
    CardMask trick = 0;
    int trickCount = 0;
    int ledSuit = noSuit;
    int trickTop = 0;
    int trickWinner = 0;
    int cardsLeft = cardCount;
    int seatToPlay = 0;
    int lastTrickWinner = 0;

    // The legal cards of seatToPlay.
    CardMask legalCards() const;
    // The rule system's card for seatToPlay, as a bit; -1 for none.
    int ruleBit() const;
    // seatToPlay plays the card of bit (which it holds); the fourth card of a
    // trick gives the trick to its winner, who is to play next.
    void play(int bit);
    // Puts a card on the trick as seat's, as the table shows it; for filling
    // a position from a view.
    void placeOnTrick(int seat, int card);
    // Gives seat the cards, in slots 0, 1, ... in list order.
    void setHand(int seat, const CardList& cards);
    // The hand's points per seat once every card is played.
    std::array<int, 4> scores() const;
};

// The table's hand as a position.
TablePosition positionOf(const GameState& state);

// What the view's seat knows as a position: its own hand, the trick, the
// piles; the other hands empty until setHand fills them. seatToPlay is the
// view's seat.
TablePosition positionOf(const PlayerView& view);
