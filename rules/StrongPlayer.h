// The look-ahead computer player, beside the rule system. For each card the
// seat may play it guesses deals of the unseen cards that agree with the
// seat's view, plays each guess to the end of the hand with the rule system
// for every seat (itself included), scores it with the game's scoring and
// keeps the card with the lowest mean of its own points; on equal means the
// rule system's card. The guesses are seeded from the seed and the view, so a
// position and a seed always give the same card.
#pragma once

#include "GameState.h"
#include "PlayerView.h"

struct StrongSettings {
    // Guessed deals per decision when time allows.
    int samples = 96;
    // Cards played in all look-ahead games of one decision at most, about
    // 0.4 microseconds each in an optimised build, so about 12 ms: a decision
    // with many legal cards early in a hand gets fewer guesses, never fewer
    // than one. It counts work, not time, so a decision repeats exactly.
    long workLimit = 30000;
};

// The card for view.seat, which is to play; 0 when it holds no legal card.
int strongChoice(const PlayerView& view, unsigned seed, const StrongSettings& settings = {});

// The strong card for seatToPlay of state, decided on that seat's view with
// seed 0: what lookAheadPlayer plays, and the hint to the human.
int strongCardFor(const GameState& state);
