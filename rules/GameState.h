// The state of the card table and every rule that changes it: the deal, the
// plays of the human and of the computer seats, the collection of tricks, the
// scoring of a hand, the end of a match and the timed turn step. The table
// form owns one GameState, turns a press or a timer tick into one call here and
// shows the returned TableChange; nothing here knows about windows.
//
// Places: 0 to 39 are the hand slots (seat s holds slots (s - 1) * 10 to
// s * 10 - 1; slot k of a seat keeps the card dealt at deck position
// (s - 1) * 10 + k for the whole hand), 40 to 43 the trick places of seats 1
// to 4. The fields are readable by the form and by tests; only the operations
// below change them during play.
#pragma once

#include <array>
#include <vector>

#include "Cards.h"
#include "Legality.h"
#include "SeatView.h"
#include "TableChange.h"
#include "TrickView.h"

// A computer seat acts on the tick after 40 counted ticks of the 30 ms step
// timer, about every 1.2 seconds.
const int ticksPerAction = 40;
const int stepTimerMilliseconds = 30;

class GameState;

// Decides for a computer seat: the card seatToPlay of state plays.
typedef int (*CardChooser)(const GameState& state);

class GameState {
public:
    // The shuffled deck in dealt order; position p goes to seat p / 10 + 1.
    std::vector<int> deck;
    // Cards captured in this hand, index 0 = seat 1, in collection order.
    std::array<std::vector<int>, 4> piles;
    std::array<int, 4> capturedPerSuit {};
    // Per suit, the highest strength whose card is in no pile (never below 4).
    std::array<int, 4> topOutstanding { 13, 13, 13, 13 };
    // Cards not yet played in this hand.
    int cardsLeft = 0;
    int lastTrickWinner = 0;
    // Suit of the trick's first card, -1 while the trick is empty.
    int ledSuit = -1;
    int seatToPlay = 0;
    bool handInProgress = false;
    // From startMatch until the match ends or is cancelled, the pause
    // between hands included.
    bool matchInProgress = false;
    std::array<int, 4> matchTotals {};

    // The card dealt into each hand slot (0 for none); it stays after the
    // card is played, as the slot is never refilled.
    std::array<int, 40> handCards {};
    // Whether each hand slot still holds its card.
    std::array<bool, 40> inHand {};
    // The card on each seat's trick place, 0 for an empty place.
    std::array<int, 4> trickCards {};
    // The cards of this hand in playing order and the seat that played each;
    // the first cardCount - cardsLeft entries are this hand's.
    std::array<int, 40> playedCards {};
    std::array<int, 40> playedBy {};

    // Who decides for the computer seats: nullptr is the rule system
    // (chooseCard); a player added beside it is installed here.
    CardChooser computerChooser = nullptr;

    // The turn step: a step is running; ticks since the last action; a
    // computer seat completed the trick and the next action collects it.
    bool stepBusy = false;
    int tickCount = 0;
    bool trickComplete = false;

    // The pace and the player's trick, set by the table from the player's
    // options: a computer seat acts on the actionTick-th counted tick; with
    // keepHumanTrick the trick the human completes stays on the table like a
    // computer's and the step collects it.
    int actionTick = ticksPerAction + 1;
    bool keepHumanTrick = false;

    // Deal (GameState_deal.cpp).
    // Shuffles a deck that passes the redeal rule and resets the hand's
    // bookkeeping; cardsLeft becomes 40.
    void dealCards();
    // Puts the deck into the 40 hand slots and gives the turn to the holder of
    // card 4; returns that seat.
    int showDeal();

    // Trick play (GameState_trick.cpp).
    PlayVerdict isLegal(int seat, int card) const;
    // The human's press on place: ignored (an empty change) unless a hand is
    // in progress, it is the human's turn and place is a slot of the human's
    // hand holding a card. A refused card beeps and names the reason; a
    // played card that completes the trick is collected at once, or with
    // keepHumanTrick left pending for the step.
    TableChange humanCardClicked(int place);
    // Moves the card of a hand slot of seatToPlay to that seat's trick place.
    CardMove playCard(int place);
    TrickView readTrick() const;
    // Decides the complete trick, moves its cards to the winner's pile in
    // trick-place order and gives the winner the turn; returns the winner.
    int resolveTrick(const TrickView& trick, TableChange& change);
    int topOutstandingOf(int suit) const;
    // True, with handInProgress cleared and "End hand" reported, once every
    // card of the hand has been played.
    bool isHandOver(TableChange& change);
    StatusMessage showTurn() const;

    // Scoring and match (GameState_scoring.cpp).
    int pilePointsOf(int seat) const;
    // Scores the finished hand into change.handPoints and adds the points to
    // matchTotals.
    void scoreHand(TableChange& change);
    // Ends the match or deals the next hand.
    TableChange continueAfterHand();
    TableChange startMatch();
    // The cancel command: no hand, empty table, totals 0, no pending trick.
    TableChange cancelMatch();
    // Every place empty, totals 0, no suit led.
    void resetTable();

    // Computer seats and the turn step (GameState_step.cpp).
    // What seat may see; the strategy decides on this alone. A seat outside 1
    // to 4 sees an empty hand.
    SeatView viewFor(int seat) const;
    // The seat's ten hand slots in slot order, 0 for a played card; all 0 for
    // a seat outside 1 to 4.
    std::array<Card, handSize> handOf(Seat seat) const;
    // The strategy's card for seatToPlay.
    int chooseCard() const;
    // One timer tick: every actionTick-th tick (the 41st by default) while a
    // computer seat is to play, that seat plays its card or the pending trick
    // is collected.
    TableChange stepGame();
    // The hand slot of seat that holds card, -1 when none does.
    int placeOfCard(int seat, int card) const;

private:
    void collectTrick(TableChange& change);
    void playComputerCard(TableChange& change);
    void dealHand(TableChange& change);
};
