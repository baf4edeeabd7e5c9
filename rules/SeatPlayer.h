// SeatPlayer: who decides for a seat. The engine (GameState) holds one per
// seat and asks it for the seat's card; whoever decides, the card enters the
// state through the one path GameState::playFor, with the one legality
// check. Which seat is whose is data: GameState::setPlayer.
//
// There are two kinds of seat. A seat that decides when asked (a computer
// player) is asked by the turn step at the table's pace. A seat whose person
// decides in their own time (the player at this table, with the mouse and the
// keyboard) is never asked by the step: the step waits on its turn, and its
// owner hands the chosen card to GameState::playFor when the person acts.
#pragma once

#include "Cards.h"

class GameState;

class SeatPlayer {
public:
    virtual ~SeatPlayer() = default;
    // True when the turn step asks this seat (cardFor) at the table's pace;
    // false when the seat's card comes in through GameState::playFor. A card
    // the seat's person offers and the rules refuse beeps and names the
    // reason; a refused card of a seat that decides when asked is a fault and
    // is logged. The trick a person completes is collected at once (unless
    // the pace keeps it); a trick a computer completes waits for the step.
    virtual bool decidesWhenAsked() const = 0;
    // The card for state.seatToPlay, which is this seat; 0 while the seat has
    // no card to give yet (the step asks again at its next action).
    virtual Card cardFor(const GameState& state) = 0;
};

// The rule system (chooseCard): the computer seats by default.
SeatPlayer& ruleSystemPlayer();
// The look-ahead player (strongCardFor).
SeatPlayer& lookAheadPlayer();
// The expert (expertCardFor) with one chain of guesses, or with chains of
// them (at most maximumChains), each beyond the first in a thread of its own.
SeatPlayer& expertPlayer(int chains = 1);
// A person at this table: the human's seat by default.
SeatPlayer& seatedPerson();
