// The computer players' rule system: no look-ahead, no randomness, no memory
// beyond the snapshot. Points are bad, so it tries to lose tricks, to shed
// dangerous high cards when that costs nothing, and not to lead a suit in
// which it would be left alone. It computes on card masks (CardMask.h); the
// table's seats, the self-play tool and the look-ahead players' rollouts all
// decide through ruleChoice.
#pragma once

#include <array>
#include <cstdint>

#include "CardList.h"
#include "CardMask.h"
#include "SeatView.h"

// What the rule system reads when a seat is to play.
struct RuleSituation {
    CardMask hand = 0;
    // The hand slot of each card of the hand, by bit. Only cards of equal
    // strength in different suits need it: the first or the last of them in
    // slot order is taken.
    const std::int8_t* slotOfBit = nullptr;
    int ledSuit = noSuit;
    int cardsLeft = cardCount;
    // Cards on the trick before this seat plays, and the highest strength
    // among those of the suit led (0 for none).
    int trickCount = 0;
    int trickTop = 0;
    std::array<int, 4> capturedPerSuit {};
    std::array<int, 4> topOutstanding { 13, 13, 13, 13 };
};

// The bit of the card to play, -1 when the seat has no legal card.
int ruleChoice(const RuleSituation& situation);

// The card to play, or 0 when the seat has no legal card (which the turn
// order never produces).
int chooseCard(const SeatView& view);

// The legal cards in hand-slot order, sorted strongest first by a stable sort:
// cards of equal strength (of different suits) keep their slot order, which
// decides the choices that take the first or the last candidate.
CardList sortedCandidates(const SeatView& view);

// For cards of one suit, strongest first: start at the weakest card and climb
// while the next card is exactly one strength higher; the strength where the
// climb stops. 0 for no cards. Strengths 9, 6, 5, 4 give 6.
int runTop(const CardList& group);
