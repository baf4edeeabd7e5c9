// Builds table positions for the rules tests: hands with given cards, a trick
// in progress, piles with captured cards.
#pragma once

#include <initializer_list>
#include <vector>

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/SeatView.h"

// A state in the middle of a hand: nothing in any hand, no trick, 30 cards
// still to play (not the opening lead), seatToPlay = seat.
inline GameState midHand(int seat)
{
    GameState state;
    state.handInProgress = true;
    state.cardsLeft = 30;
    state.ledSuit = noSuit;
    state.seatToPlay = seat;
    return state;
}

// Puts cards into the first slots of seat's hand.
inline void giveHand(GameState& state, int seat, std::initializer_list<int> cards)
{
    int place = (seat - 1) * handSize;
    for (int card : cards) {
        state.handCards[place] = card;
        state.inHand[place] = true;
        ++place;
    }
}

inline void givePile(GameState& state, int seat, std::vector<int> cards)
{
    for (int card : cards) {
        state.piles[seat - 1].push_back(card);
        state.capturedPerSuit[suitOf(card)] += 1;
    }
    for (int suit = 0; suit < 4; ++suit)
        state.topOutstanding[suit] = state.topOutstandingOf(suit);
}

// Plays cards from the trick's leader on, each seat after the other, through
// playCard, as if each seat held the card.
inline void playOnTrick(GameState& state, int leader, std::initializer_list<int> cards)
{
    state.seatToPlay = leader;
    for (int card : cards) {
        int place = (state.seatToPlay - 1) * handSize + 9;
        state.handCards[place] = card;
        state.inHand[place] = true;
        state.playCard(place);
        state.seatToPlay = state.seatToPlay % seatCount + 1;
    }
}

// A snapshot for the strategy: hand in slot order, a trick of ranks of the
// led suit (0 for other suits).
inline SeatView seatView(std::initializer_list<int> hand, int ledSuit,
    std::initializer_list<int> trickRanks = {}, int cardsLeft = 30)
{
    SeatView view;
    view.seat = 1;
    int slot = 0;
    for (int card : hand)
        view.hand[slot++] = card;
    view.ledSuit = ledSuit;
    view.cardsLeft = cardsLeft;
    for (int rank : trickRanks) {
        view.trick.ranks[view.trick.count] = rank;
        view.trick.seats[view.trick.count] = view.trick.count + 1;
        view.trick.count += 1;
    }
    return view;
}
