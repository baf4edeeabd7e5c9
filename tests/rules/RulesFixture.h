// Builds table positions for the rules tests: hands with given cards, a trick
// in progress, piles with captured cards.
#pragma once

#include <algorithm>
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

// A position late in a hand: seat 1 leads the trick and seats 2 and 3 follow;
// seat 4 is to play last. Every card in no hand and not on the trick lies in
// the piles, all in seat 4's when pileSeat is 4, else spread over seats 1 to 3.
struct LatePosition {
    const char* name;
    std::vector<int> seat4;
    std::vector<int> trick;
    std::vector<std::vector<int>> others;
    int pileSeat;
    int expected;
};

inline GameState buildLatePosition(const LatePosition& position)
{
    GameState state = midHand(1);
    std::vector<bool> used(41, false);
    for (int seat = 1; seat <= 3; ++seat) {
        int place = (seat - 1) * handSize;
        for (int card : position.others[seat - 1]) {
            state.handCards[place] = card;
            state.inHand[place++] = true;
            used[card] = true;
        }
    }
    for (size_t slot = 0; slot < position.seat4.size(); ++slot) {
        state.handCards[30 + slot] = position.seat4[slot];
        state.inHand[30 + slot] = true;
        used[position.seat4[slot]] = true;
    }
    for (int card : position.trick)
        used[card] = true;
    std::array<std::vector<int>, 4> piles;
    int next = 0;
    for (int card = 1; card <= 40; ++card) {
        if (!used[card])
            piles[position.pileSeat == 4 ? 3 : next++ % 3].push_back(card);
    }
    for (int seat = 1; seat <= 4; ++seat)
        givePile(state, seat, piles[seat - 1]);
    state.lastTrickWinner = 1;
    std::vector<int> trick = position.trick;
    state.seatToPlay = 1;
    for (int card : trick) {
        int place = (state.seatToPlay - 1) * handSize + 9;
        state.handCards[place] = card;
        state.inHand[place] = true;
        state.playCard(place);
        state.seatToPlay += 1;
    }
    state.cardsLeft = static_cast<int>(std::count(state.inHand.begin(), state.inHand.end(), true));
    return state;
}
