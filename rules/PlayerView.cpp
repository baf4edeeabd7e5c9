#include "PlayerView.h"

#include "GameState.h"

PlayerView playerViewFor(const GameState& state, int seat)
{
    PlayerView view;
    view.seat = seat;
    for (int s = 1; s <= seatCount; ++s) {
        for (int slot = 0; slot < handSize; ++slot) {
            int place = (s - 1) * handSize + slot;
            if (!state.inHand[place])
                continue;
            view.handCounts[s - 1] += 1;
            if (s == seat)
                view.hand[slot] = state.handCards[place];
        }
    }
    view.trickCards = state.trickCards;
    view.ledSuit = state.ledSuit;
    view.cardsLeft = state.cardsLeft;
    view.seatToPlay = state.seatToPlay;
    int played = cardCount - state.cardsLeft;
    for (int i = 0; i < played && i < cardCount; ++i) {
        if (state.playedCards[i] < 1)
            continue;
        view.playedCards[view.playedCount] = state.playedCards[i];
        view.playedBy[view.playedCount] = state.playedBy[i];
        view.playedCount += 1;
    }
    view.piles = state.piles;
    view.capturedPerSuit = state.capturedPerSuit;
    view.topOutstanding = state.topOutstanding;
    view.lastTrickWinner = state.lastTrickWinner;
    view.matchTotals = state.matchTotals;
    markShownVoids(view);
    return view;
}

void markShownVoids(PlayerView& view)
{
    // The record ends with the cards of the open trick; a position that was
    // recorded from mid-hand on may start with part of a trick.
    int open = 0;
    for (int card : view.trickCards)
        open += card >= 1 ? 1 : 0;
    int start = (view.playedCount - open) % seatCount;
    for (int first = start; first < view.playedCount; first += seatCount) {
        int led = suitOf(view.playedCards[first]);
        for (int i = first + 1; i < first + seatCount && i < view.playedCount; ++i) {
            if (suitOf(view.playedCards[i]) != led)
                view.voids[view.playedBy[i] - 1][led] = true;
        }
    }
}
