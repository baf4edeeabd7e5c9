// Seats are inputs: every seat's card, whoever decides it, enters the state
// through GameState::playFor and its one legality check. A whole match with
// every seat scripted, two of them persons, gives the record that the engine
// gave before seats became inputs, for the same deal and the same decisions.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/Strategy.h"
#include "util/Random.h"

#include <cstdio>
#include <string>

namespace {

// The decision of the scripted seats 2 and 4: the last legal card in slot
// order. Seats 1 and 3 decide with the rule system.
Card lastLegalCard(const GameState& state, Seat seat)
{
    Card last = 0;
    for (Card card : state.handOf(seat))
        if (card != 0 && state.isLegal(seat, card) == PlayVerdict::Allowed)
            last = card;
    return last;
}

Card illegalCard(const GameState& state, Seat seat)
{
    for (Card card : state.handOf(seat))
        if (card != 0 && state.isLegal(seat, card) != PlayVerdict::Allowed)
            return card;
    return 0;
}

Card scriptedDecision(const GameState& state, Seat seat)
{
    return seat == 2 || seat == 4 ? lastLegalCard(state, seat) : state.chooseCard();
}

// A computer seat that decides with the script when the step asks it.
class ScriptedComputer : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return true; }
    Card cardFor(const GameState& state) override
    {
        ++asks;
        return scriptedDecision(state, state.seatToPlay);
    }
    int asks = 0;
};

// A person's seat: the step never asks it; the test offers its cards.
class ScriptedPerson : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return false; }
    Card cardFor(const GameState&) override
    {
        ++asks;
        return 0;
    }
    int asks = 0;
};

// What a match leaves behind: the points of each hand, the totals and a
// digest of every card played and by whom, in order.
struct MatchRecord {
    std::string hands;
    std::array<int, seatCount> totals {};
    unsigned long long plays = 1469598103934665603ull;
    int refusals = 0;

    void note(const TableChange& change)
    {
        if (change.cardPlayed) {
            plays = (plays ^ static_cast<unsigned>(change.move.card)) * 1099511628211ull;
            plays = (plays ^ static_cast<unsigned>(change.move.seat)) * 1099511628211ull;
        }
        if (change.handScored) {
            char line[64];
            std::snprintf(line, sizeof line, "%d,%d,%d,%d;", change.handPoints[0],
                change.handPoints[1], change.handPoints[2], change.handPoints[3]);
            hands += line;
        }
    }
};

// A person first offers a card the rules refuse, where the hand holds one:
// it beeps, names the reason and changes nothing; then the scripted card.
TableChange personPlays(GameState& state, Seat seat, MatchRecord& record)
{
    if (const Card refused = illegalCard(state, seat)) {
        const int cardsLeft = state.cardsLeft;
        const TableChange change = state.playFor(seat, refused);
        EXPECT_TRUE(change.beep);
        EXPECT_NE(change.lastStatus().kind, StatusKind::Empty);
        EXPECT_FALSE(change.cardPlayed);
        EXPECT_EQ(state.cardsLeft, cardsLeft);
        EXPECT_EQ(state.seatToPlay, seat);
        record.refusals += 1;
    }
    return state.playFor(seat, scriptedDecision(state, seat));
}

// The human's press on the place of the scripted card, as the table makes it.
TableChange humanPresses(GameState& state, Seat seat, MatchRecord&)
{
    return state.humanCardClicked(state.placeOfCard(seat, scriptedDecision(state, seat)));
}

// Plays a match from the seed: the step for the seats it asks, personTurn
// for the others.
MatchRecord playMatch(GameState& state, unsigned seed,
    TableChange (*personTurn)(GameState&, Seat, MatchRecord&) = personPlays)
{
    seedRandom(seed);
    MatchRecord record;
    state.startMatch();
    for (int step = 0; step < 5000 && state.matchInProgress; ++step) {
        TableChange change;
        if (!state.handInProgress) {
            change = state.continueAfterHand();
        } else if (!state.stepCanAct()) {
            change = personTurn(state, state.seatToPlay, record);
        } else {
            state.tickCount = ticksPerAction;
            change = state.stepGame();
        }
        record.note(change);
    }
    EXPECT_FALSE(state.matchInProgress) << "the match did not end";
    record.totals = state.matchTotals;
    return record;
}

// Recorded from the engine before seats became inputs: seat 4 pressed by
// the human (a refused card first, where there was one), seats 1 to 3
// played by the step with the same decisions.
struct Expected {
    unsigned seed;
    const char* hands;
    std::array<int, seatCount> totals;
    unsigned long long plays;
};

const Expected recorded[] = {
    { 7, "0,3,15,3;0,14,1,6;16,2,1,2;3,2,0,16;2,0,19,0;0,3,2,16;0,6,1,14;", { 21, 30, 39, 57 },
        16618383967294454795ull },
    { 11, "0,5,0,16;0,0,18,3;0,2,0,19;1,17,0,3;2,19,0,0;0,6,0,15;", { 3, 49, 18, 56 },
        5655076729579883815ull },
    { 2026, "2,16,1,2;0,3,2,16;1,1,7,12;2,18,1,0;1,4,0,16;0,2,0,19;", { 6, 44, 11, 65 },
        4368489567751920907ull },
};

void expectRecorded(const MatchRecord& record, const Expected& expected)
{
    EXPECT_EQ(record.hands, expected.hands) << "seed " << expected.seed;
    EXPECT_EQ(record.totals, expected.totals) << "seed " << expected.seed;
    EXPECT_EQ(record.plays, expected.plays) << "seed " << expected.seed;
}

} // namespace

TEST(SeatPlayer, AMatchOfScriptedSeatsWithTwoPersonsGivesTheRecordedMatch)
{
    for (const Expected& expected : recorded) {
        ScriptedComputer computers;
        ScriptedPerson persons;
        GameState state;
        state.setPlayer(1, computers);
        state.setPlayer(2, persons);
        state.setPlayer(3, computers);
        state.setPlayer(4, persons);
        const MatchRecord record = playMatch(state, expected.seed);
        expectRecorded(record, expected);
        EXPECT_EQ(persons.asks, 0) << "the step asked a person's seat";
        EXPECT_GT(computers.asks, 0);
        EXPECT_GT(record.refusals, 0);
    }
}

// The default seats (the person at seat 4 pressing places, the step asking
// the other three) give the same record.
TEST(SeatPlayer, TheDefaultSeatsWithTheHumansPressGiveTheRecordedMatch)
{
    for (const Expected& expected : recorded) {
        ScriptedComputer computers;
        GameState state;
        EXPECT_EQ(&state.playerAt(4), &seatedPerson());
        for (Seat seat = 1; seat <= 3; ++seat) {
            EXPECT_EQ(&state.playerAt(seat), &ruleSystemPlayer());
            state.setPlayer(seat, computers);
        }
        const MatchRecord record = playMatch(state, expected.seed, humanPresses);
        expectRecorded(record, expected);
    }
}

// A card that a computer seat offers and the rules refuse meets the same
// check as a person's: nothing is played, and no beep for a seat nobody at
// the table plays; the step asks again at its next action.
TEST(SeatPlayer, AComputersRefusedCardChangesNothing)
{
    struct Stubborn : SeatPlayer {
        bool decidesWhenAsked() const override { return true; }
        Card cardFor(const GameState&) override { return ++asks == 1 ? 11 : 5; }
        int asks = 0;
    } stubborn;
    GameState state = midHand(1);
    state.setPlayer(1, stubborn);
    giveHand(state, 1, { 5, 11 });
    playOnTrick(state, 3, { 7, 8 });
    state.seatToPlay = 1;
    state.tickCount = ticksPerAction;
    const TableChange refused = state.stepGame();
    EXPECT_FALSE(refused.cardPlayed);
    EXPECT_FALSE(refused.beep);
    EXPECT_EQ(state.cardsLeft, 28);
    EXPECT_EQ(state.seatToPlay, 1);
    state.tickCount = ticksPerAction;
    const TableChange played = state.stepGame();
    EXPECT_TRUE(played.cardPlayed);
    EXPECT_EQ(played.move.card, 5);
    EXPECT_EQ(state.seatToPlay, 2);
}

// Which seat is whose is data: a person may sit at any seat, and the step
// waits on that seat's turn and acts on the others'.
TEST(SeatPlayer, TheStepWaitsOnAPersonsTurnAtAnySeat)
{
    for (Seat personSeat = 1; personSeat <= seatCount; ++personSeat) {
        GameState state = midHand(personSeat);
        for (Seat seat = 1; seat <= seatCount; ++seat)
            state.setPlayer(seat, seat == personSeat ? seatedPerson() : ruleSystemPlayer());
        giveHand(state, personSeat, { 5 });
        EXPECT_FALSE(state.stepCanAct()) << "seat " << personSeat;
        state.seatToPlay = personSeat % seatCount + 1;
        EXPECT_TRUE(state.stepCanAct()) << "seat " << personSeat;
    }
}
