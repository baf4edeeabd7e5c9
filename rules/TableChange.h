// What one operation of the game state did, for the table form to show: the
// card that moved, the trick that was collected, the status captions in the
// order they were set, the beep, the hand's score, the deal and the end of the
// match. The state itself (hands, totals, deck) stays readable in GameState.
#pragma once

#include <array>

#include "Cards.h"
#include "MatchResult.h"
#include "StatusMessage.h"

// A card leaving a hand for the seat's trick place. handPlace is 0 to 39 (seat
// s's slots are (s - 1) * 10 to s * 10 - 1), trickPlace 40 to 43.
struct CardMove {
    Seat seat = 0;
    Card card = 0;
    Place handPlace = -1;
    Place trickPlace = -1;
};

struct TableChange {
    bool beep = false;
    // Status captions in the order they are set; only the last one stays on
    // screen. No operation sets more than two (the winner's turn, then "End
    // hand").
    std::array<StatusMessage, 2> statuses {};
    int statusCount = 0;

    bool cardPlayed = false;
    CardMove move;
    // The fourth card was put by a computer seat (or by the human while the
    // human's trick is kept): the trick stays on the table until the next
    // action collects it.
    bool trickPending = false;

    // The four trick places were emptied into the winner's pile; cards in
    // trick-place order, seat 1 first.
    bool trickCollected = false;
    Seat trickWinner = 0;
    std::array<Card, seatCount> trickCards {};

    // The hand is over and scored: show handPoints on the hand panel and the
    // match totals.
    bool handScored = false;
    std::array<int, seatCount> handPoints {};

    // A match began: seat labels shown, totals zeroed, start button "CANCEL".
    bool matchStarted = false;
    // A new hand lies in the 40 hand places (GameState::handCards), the
    // human's face up; seatToPlay is the holder of card 4.
    bool dealt = false;
    // The match ended: seat labels hidden, start button "START", the result's
    // message and sound (matchSoundFile).
    bool matchEnded = false;
    MatchResult result = MatchResult::GoesOn;
    // Cancel: every place back to its empty back-showing state, totals 0.
    bool tableReset = false;

    void status(const StatusMessage& message)
    {
        if (statusCount < 2)
            statuses[statusCount++] = message;
    }
    // The caption left on screen; Empty when no caption was set.
    StatusMessage lastStatus() const
    {
        return statusCount > 0 ? statuses[statusCount - 1] : StatusMessage {};
    }
};
