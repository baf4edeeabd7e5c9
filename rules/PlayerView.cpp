/*
 * Builds the picture of the game that one seat may have: its own cards, hand counts for all seats,
 * and the public record of plays and piles. markShownVoids derives from that record which suits a
 * seat has shown it lacks, and viewDigest condenses a view into one number.
 */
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
        // Places without a recorded card are skipped, so playedCount can be smaller than the
        // number of cards played; readPast in HandInference checks for this.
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
    // Must come last, as it reads the copied trick and record.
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
    // With 9 recorded cards and 2 in the open trick, 7 % 4 = 3 skips three cards of a partial
    // trick, and whole tricks start at index 3.
    int start = (view.playedCount - open) % seatCount;
    for (int first = start; first < view.playedCount; first += seatCount) {
        int led = suitOf(view.playedCards[first]);
        for (int i = first + 1; i < first + seatCount && i < view.playedCount; ++i) {
            if (suitOf(view.playedCards[i]) != led)
                view.voids[view.playedBy[i] - 1][led] = true;
        }
    }
}

std::uint64_t viewDigest(const PlayerView& view, int salt)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(value));
        hash *= 0x100000001B3ull;
    };
    mix(salt);
    mix(view.seat);
    for (int card : view.hand)
        mix(card);
    // Seats stay below 8, so card and seat cannot mix: card 5 by seat 3 gives 43.
    for (int i = 0; i < view.playedCount; ++i)
        mix(view.playedCards[i] * 8 + view.playedBy[i]);
    for (const std::vector<int>& pile : view.piles) {
        // Marks where a pile begins, so the same cards split differently between piles feed
        // different values.
        mix(-1);
        for (int card : pile)
            mix(card);
    }
    return hash;
}
