// The engine: the state of the card table and every rule that changes it:
// the deal, the plays of the seats, the collection of tricks, the scoring of
// a hand, the end of a match and the timed turn step. Each seat has a
// SeatPlayer that decides for it; the step asks the seats that decide when
// asked, a person's card comes in through playFor, and both pass the same
// legality check on the same path. The table form owns one GameState, turns a
// press or a timer tick into one call here and shows the returned
// TableChange; nothing here knows about windows.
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
#include "SeatPlayer.h"
#include "SeatView.h"
#include "StepPace.h"
#include "TableChange.h"
#include "TrickView.h"

// The seat whose card takes a complete trick: the highest card of the suit
// led, read as resolveTrick reads it.
Seat takerOf(const TrickView& trick);

class GameState {
public:
    // Seats 1 to 3 play by the rule system, seat 4 is the person at the table.
    GameState();

    // The shuffled deck in dealt order; position p goes to seat p / 10 + 1.
    std::vector<Card> deck;
    // Cards captured in this hand, index 0 = seat 1, in collection order.
    std::array<std::vector<Card>, seatCount> piles;
    std::array<int, suitCount> capturedPerSuit {};
    // Per suit, the highest strength whose card is in no pile (never below 4).
    std::array<int, suitCount> topOutstanding { 13, 13, 13, 13 };
    // Cards not yet played in this hand.
    int cardsLeft = 0;
    Seat lastTrickWinner = 0;
    // Suit of the trick's first card, -1 while the trick is empty.
    int ledSuit = -1;
    Seat seatToPlay = 0;
    bool handInProgress = false;
    // From startMatch until the match ends or is cancelled, the pause
    // between hands included.
    bool matchInProgress = false;
    std::array<int, seatCount> matchTotals {};

    // The card dealt into each hand slot (0 for none); it stays after the
    // card is played, as the slot is never refilled.
    std::array<Card, cardCount> handCards {};
    // Whether each hand slot still holds its card.
    std::array<bool, cardCount> inHand {};
    // The card on each seat's trick place, 0 for an empty place.
    std::array<Card, seatCount> trickCards {};
    // The cards of this hand in playing order and the seat that played each;
    // the first cardCount - cardsLeft entries are this hand's.
    std::array<Card, cardCount> playedCards {};
    std::array<Seat, cardCount> playedBy {};

    // The turn step: a step is running; ticks since the last action; the
    // trick is complete and the next action collects it.
    bool stepBusy = false;
    int tickCount = 0;
    bool trickComplete = false;

    // The pace, set with setPace; readable for the tests.
    int actionTick = ticksPerAction + 1;
    bool keepHumanTrick = false;

    // Seats (GameState_step.cpp). Who decides for seat; the player must
    // outlive the state's use of it. A seat outside 1 to 4 is ignored.
    void setPlayer(Seat seat, SeatPlayer& player);
    // The player of seat; the seated person for a seat outside 1 to 4.
    SeatPlayer& playerAt(Seat seat) const;
    void setPace(const StepPace& pace);

    // Deal (GameState_deal.cpp).
    // Shuffles a deck that passes the redeal rule and resets the hand's
    // bookkeeping; cardsLeft becomes 40.
    void dealCards();
    // Puts the deck into the 40 hand slots and gives the turn to the holder of
    // card 4; returns that seat.
    Seat showDeal();

    // Trick play (GameState_trick.cpp).
    PlayVerdict isLegal(Seat seat, Card card) const;
    // The one path by which a seat's card enters the state, whoever decided
    // it: ignored (an empty change) unless a hand is in progress, seat is to
    // play and no trick waits to be collected. A card the seat does not hold
    // is logged and ignored. A card the rules refuse beeps and names the
    // reason for a person's seat and is logged for a seat that decides when
    // asked (SeatPlayer). A played card passes the turn on, or completes the
    // trick: a person's trick is collected at once (with keepHumanTrick left
    // pending for the step), a computer's waits for the step.
    TableChange playFor(Seat seat, Card card);
    // A person's press on place: the card of place when it is a slot of
    // seat's hand still holding one (else an empty change), through playFor.
    TableChange placePressed(Seat seat, Place place);
    // The press of the person at the human's seat (seat 4) on place.
    TableChange humanCardClicked(Place place);
    // Moves the card of a hand slot of seatToPlay to that seat's trick place.
    CardMove playCard(Place place);
    TrickView readTrick() const;
    // Decides the complete trick, moves its cards to the winner's pile in
    // trick-place order and gives the winner the turn; returns the winner.
    int resolveTrick(const TrickView& trick, TableChange& change);
    int topOutstandingOf(int suit) const;
    // The last trick collected in this hand, in trick-place order (seat 1
    // first), as its taker (lastTrickWinner) took it; false before the first
    // trick of a hand and on a table without a dealt hand (after a cancel).
    bool lastTrick(std::array<Card, seatCount>& cards) const;
    // True, with handInProgress cleared and "End hand" reported, once every
    // card of the hand has been played.
    bool isHandOver(TableChange& change);
    StatusMessage showTurn() const;

    // Scoring and match (GameState_scoring.cpp).
    int pilePointsOf(Seat seat) const;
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
    SeatView viewFor(Seat seat) const;
    // The seat's ten hand slots in slot order, 0 for a played card; all 0 for
    // a seat outside 1 to 4.
    std::array<Card, handSize> handOf(Seat seat) const;
    // The strategy's card for seatToPlay.
    Card chooseCard() const;
    // True while a step can act: a hand is in progress and a seat that
    // decides when asked is to play, or a trick waits to be collected. In
    // every other state a step only sets its tick count back to 0.
    bool stepCanAct() const;
    // One timer tick: every actionTick-th tick (the 41st by default) while
    // the step can act, the pending trick is collected or the seat to play is
    // asked for its card, which goes through playFor.
    TableChange stepGame();
    // The count of a paused step back to 0, as the ticks the table's timer
    // skips while the step cannot act would have set it.
    void pauseStep();
    // The hand slot of seat that holds card, -1 when none does.
    Place placeOfCard(Seat seat, Card card) const;

private:
    void collectTrick(TableChange& change);
    // The trick a person just completed, collected at once.
    void collectAtOnce(TableChange& change);
    TableChange askSeat();
    void dealHand(TableChange& change);

    std::array<SeatPlayer*, seatCount> players {};
};
