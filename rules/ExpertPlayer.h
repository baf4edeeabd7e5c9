// The expert computer player, beside the rule system and the look-ahead
// player. It decides on the seat's view alone: a Markov chain (HandInference)
// guesses deals of the hidden cards that explain the other seats' past cards;
// on each guessed deal every legal card is played and the hand continued by
// the rule system for every seat until five tricks are left, then solved
// exactly as the seat's best reply to rule-system seats (EndgameSolver). The
// card with the lowest mean of the seat's points wins; among cards within
// tieMargin of it the seat throws the ace of sticks when it cannot follow,
// else the card worth most. The work is counted in cards played and rule
// decisions, never in time, so a view and a seed give the same card on any
// machine.
#pragma once

#include "GameState.h"
#include "HandInference.h"
#include "PlayerView.h"

const int maximumChains = 8;

struct ExpertSettings {
    // Independent chains, each with the work below; chains beyond the first
    // run in threads of their own, and their sums are added.
    int chains = 1;
    // Guessed deals per decision at most, and the work one decision may
    // spend on them (cards played plus rule decisions of the chain).
    int deals = 256;
    long workLimit = 250000;
    // Chain moves before the first deal and between two deals.
    int burnIn = 300;
    int stepsPerDeal = 30;
    // Cards left when the rollout hands over to the exact endgame.
    int endgameCards = 20;
    // Points within which two means count as a tie: when the seat cannot
    // follow suit, and otherwise.
    double discardTieMargin = 0.25;
    double tieMargin = 0.1;
    InferenceSettings inference;
};

// The card for view.seat, which is to play; 0 when it holds no legal card.
int expertChoice(const PlayerView& view, unsigned seed, const ExpertSettings& settings = {});

// The expert's card for seatToPlay of state on that seat's view with seed 0
// and the given number of chains.
// The seats whose player is the rule system count as rule-system seats.
int expertCardFor(const GameState& state, int chains = 1);
