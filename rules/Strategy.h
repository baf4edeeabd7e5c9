// The computer players' rule system: no look-ahead, no randomness, no memory
// beyond the snapshot. Points are bad, so it tries to lose tricks, to shed
// dangerous high cards when that costs nothing, and not to lead a suit in
// which it would be left alone.
#pragma once

#include "CardList.h"
#include "SeatView.h"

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
