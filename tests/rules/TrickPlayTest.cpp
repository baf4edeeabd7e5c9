/*
 * Tests the rules for playing a card and settling a trick: which card may be played, what the
 * human's press changes, who wins and how the hand ends. Apart from the verdict table, the tests
 * start from midHand, lay out hands, trick or piles with the helpers, and then compare returned
 * values and TableChange with the state. Cards run from 1 to 40 in blocks of ten per suit, so 15
 * is of suit 1 and 31 of suit 3, the sticks. Seat 4 is the human, whose hand starts at place 30;
 * trick places 40 to 43 belong to seats 1 to 4.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

// Sticks are refused only as the lead while all 40 cards remain: 31 fails at 40 and passes at 39.
// Once a suit is led, a card of another suit passes only with noCardOfLedSuit set, so 15 on suit 0
// turns from CardNotAllowed to Allowed with that flag.
TEST(Legality, VerdictTable)
{
    struct Case {
        int card, ledSuit, cardsLeft;
        bool noCardOfLedSuit;
        PlayVerdict verdict;
    };
    const PlayVerdict ok = PlayVerdict::Allowed;
    for (Case c :
        { Case { 31, noSuit, 40, true, PlayVerdict::SticksNotAllowed },
            { 40, noSuit, 40, true, PlayVerdict::SticksNotAllowed }, { 30, noSuit, 40, true, ok },
            { 4, noSuit, 40, true, ok }, { 31, noSuit, 39, true, ok }, { 35, noSuit, 20, true, ok },
            { 5, 0, 39, false, ok }, { 15, 0, 39, false, PlayVerdict::CardNotAllowed },
            { 35, 0, 39, false, PlayVerdict::CardNotAllowed }, { 15, 0, 39, true, ok },
            { 35, 0, 37, true, ok }, { 33, 3, 37, false, ok } })
        EXPECT_EQ(legalityOf(c.card, c.ledSuit, c.cardsLeft, c.noCardOfLedSuit), c.verdict)
            << c.card << " on " << c.ledSuit << " with " << c.cardsLeft << " left";
}

// A card counts for its suit only while its inHand flag is set. Seat 1 was given no cards here and
// so is void too.
TEST(Legality, HasNoCardOfSuitSkipsPlayedCards)
{
    GameState state = midHand(4);
    giveHand(state, 4, { 5, 15, 25 });
    EXPECT_FALSE(hasNoCardOfSuit(state.handOf(4).data(), 0));
    EXPECT_TRUE(hasNoCardOfSuit(state.handOf(4).data(), 3));
    EXPECT_TRUE(hasNoCardOfSuit(state.handOf(1).data(), 0));
    // Place 30 holds the 5, the hand's one card of suit 0; with it played, seat 4 is void in that
    // suit.
    state.inHand[30] = false;
    EXPECT_TRUE(hasNoCardOfSuit(state.handOf(4).data(), 0));
}

// The human's press: the verdict decides the beep and the caption; a refused
// card changes nothing.
TEST(HumanPlay, RefusedCardsBeepWithTheirReason)
{
    GameState opening = midHand(4);
    opening.cardsLeft = 40;
    giveHand(opening, 4, { 4, 31, 12 });
    // The argument is a place, not a card: place 31 is the second of the human's hand and happens
    // to hold card 31.
    TableChange sticks = opening.humanCardClicked(31);
    EXPECT_TRUE(sticks.beep);
    EXPECT_FALSE(sticks.cardPlayed);
    EXPECT_EQ(statusText(sticks.lastStatus()), "Playing at sticks is not allowed!");
    EXPECT_TRUE(opening.inHand[31]);
    EXPECT_EQ(opening.cardsLeft, 40);
    EXPECT_EQ(opening.ledSuit, noSuit);

    GameState following = midHand(2);
    giveHand(following, 4, { 5, 15, 25 });
    playOnTrick(following, 2, { 7, 8 });
    // Place 31 holds 15 here, while the 5 at place 30 could still follow suit 0, led with the 7.
    TableChange other = following.humanCardClicked(31);
    EXPECT_TRUE(other.beep);
    EXPECT_EQ(statusText(other.lastStatus()), "Card is not allowed!");
    EXPECT_TRUE(following.inHand[31]);
    // Index 3 is seat 4's part of the trick, and 0 stands for an empty place.
    EXPECT_EQ(following.trickCards[3], 0);
    EXPECT_EQ(following.seatToPlay, 4);
}

TEST(HumanPlay, SticksMayBeLedOnceTheHandHasBegunAndAnyCardWhenVoid)
{
    GameState lead = midHand(4);
    // 36 is below the full 40, so the first card of the hand has been played and a stick may be
    // led.
    lead.cardsLeft = 36;
    giveHand(lead, 4, { 4, 31 });
    EXPECT_TRUE(lead.humanCardClicked(31).cardPlayed);
    EXPECT_EQ(lead.ledSuit, stickSuit);

    GameState voidInSuit = midHand(2);
    giveHand(voidInSuit, 4, { 15, 25 });
    playOnTrick(voidInSuit, 2, { 7, 8 });
    // Neither 15 nor 25 is of suit 0, so the human may discard; place 31 holds the 25.
    TableChange change = voidInSuit.humanCardClicked(31);
    EXPECT_TRUE(change.cardPlayed);
    EXPECT_FALSE(change.beep);
    EXPECT_EQ(change.move.card, 25);
    EXPECT_EQ(change.move.handPlace, 31);
    // Seat 4 plays to 40 + 4 - 1 = 43.
    EXPECT_EQ(change.move.trickPlace, 43);
}

// Ignored means silent: unlike a refused card, such a press gives no beep and no status, and
// cardsLeft keeps midHand's 30.
TEST(HumanPlay, PressesOutOfTurnOrOutsideTheHandAreIgnored)
{
    struct Case {
        const char* what;
        bool handInProgress;
        int seatToPlay, place;
    };
    for (Case c : { Case { "no hand", false, 4, 30 }, { "computer's turn", true, 1, 30 },
             { "computer's hand", true, 4, 5 }, { "trick place", true, 4, 43 },
             { "played slot", true, 4, 32 }, { "out of range", true, 4, -1 } }) {
        GameState state = midHand(c.seatToPlay);
        state.handInProgress = c.handInProgress;
        giveHand(state, 1, { 1, 2 });
        giveHand(state, 4, { 4, 5, 6 });
        // Place 32 held the 6; clearing its flag makes it a slot already played.
        state.inHand[32] = false;
        TableChange change = state.humanCardClicked(c.place);
        EXPECT_FALSE(change.cardPlayed || change.beep || change.statusCount > 0) << c.what;
        EXPECT_EQ(state.cardsLeft, 30) << c.what;
    }
}

// One card does not fill the trick, so the turn wraps from seat 4 to seat 1 and cardsLeft drops
// from 30 to 29.
TEST(HumanPlay, IncompleteTrickPassesToSeatOne)
{
    GameState state = midHand(4);
    giveHand(state, 4, { 5 });
    TableChange change = state.humanCardClicked(30);
    EXPECT_TRUE(change.cardPlayed);
    EXPECT_FALSE(change.trickCollected);
    EXPECT_EQ(state.seatToPlay, 1);
    EXPECT_EQ(statusText(change.lastStatus()), "Play pc 1");
    EXPECT_EQ(state.cardsLeft, 29);
}

// The human's fourth card is collected within the same call, whereas a computer's fourth card
// waits for a later step. The change has to carry the four cards itself, because the state's own
// trick is back to zeros when the call returns.
TEST(HumanPlay, FourthCardCollectsTheTrickAtOnce)
{
    GameState state = midHand(1);
    giveHand(state, 4, { 8, 9 });
    // Seats 1 to 3 play 2, 3 and 1; the human adds an 8 of the same suit, so seat 2's 3 takes the
    // trick.
    playOnTrick(state, 1, { 2, 3, 1 });
    TableChange change = state.humanCardClicked(30);
    EXPECT_TRUE(change.trickCollected);
    EXPECT_EQ(change.trickWinner, 2);
    EXPECT_EQ(change.trickCards, (std::array<int, 4> { 2, 3, 1, 8 }));
    EXPECT_EQ(state.seatToPlay, 2);
    EXPECT_EQ(state.ledSuit, noSuit);
    EXPECT_EQ(state.trickCards, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(statusText(change.lastStatus()), "Play pc 2");
    EXPECT_FALSE(change.handScored);
}

// Within a suit the order from the top is 3, 2, ace, king (10), then 9 down to 4, and only cards
// of the led suit compete. In the third case seats 3, 4, 1 and 2 play 5, 4, 16 and 6: the 16 is
// off suit and 6 beats 5, so seat 2 wins.
TEST(Trick, HighestCardOfTheLedSuitWins)
{
    struct Case {
        const char* what;
        int leader;
        std::initializer_list<int> cards; // in playing order from the leader
        int winner;
    };
    Case cases[] = {
        { "3 beats 2, ace and king", 1, { 2, 3, 1, 10 }, 2 },
        { "other suits never win", 1, { 2, 11, 21, 31 }, 1 },
        { "led by seat 3", 3, { 5, 4, 16, 6 }, 2 },
        { "king over 9", 2, { 9, 10, 8, 4 }, 3 },
        { "stick led, coins discarded", 4, { 34, 3, 35, 2 }, 2 },
    };
    for (const Case& c : cases) {
        GameState state = midHand(c.leader);
        playOnTrick(state, c.leader, c.cards);
        TableChange change;
        // resolveTrick does more than name the winner: it also gives that seat the next lead and
        // records it as lastTrickWinner.
        EXPECT_EQ(state.resolveTrick(state.readTrick(), change), c.winner) << c.what;
        EXPECT_EQ(state.seatToPlay, c.winner) << c.what;
        EXPECT_EQ(state.lastTrickWinner, c.winner) << c.what;
    }
}

// Playing order and pile order differ: the cards go down from seat 3 as 5, 6, 3, 7, but the pile
// receives them from seat 1's place onwards as 3, 7, 5, 6.
TEST(Trick, PileTakesTheCardsInTrickPlaceOrder)
{
    GameState state = midHand(3);
    playOnTrick(state, 3, { 5, 6, 3, 7 }); // seats 3, 4, 1, 2
    TrickView trick = state.readTrick();
    EXPECT_EQ(trick.count, 4);
    TableChange change;
    state.resolveTrick(trick, change);
    EXPECT_EQ(state.piles[0], (std::vector<int> { 3, 7, 5, 6 }));
    EXPECT_EQ(state.capturedPerSuit[0], 4);
    // The 3, counted as 13, is captured, which leaves the 2, counted as 12, on top.
    EXPECT_EQ(state.topOutstanding[0], 12);
}

// The ranks here are numbers within the suit, not strengths: 10 stays 10 and 3 stays 3, although
// the 3 would win. The 0 for card 21 marks it as off the led suit.
TEST(Trick, ReadTrickRecordsRanksOfTheLedSuitOnly)
{
    GameState state = midHand(2);
    playOnTrick(state, 2, { 10, 21, 3 }); // seats 2, 3, 4
    TrickView trick = state.readTrick();
    ASSERT_EQ(trick.count, 3);
    EXPECT_EQ(trick.seats[0], 2);
    EXPECT_EQ(trick.ranks[0], 10);
    EXPECT_EQ(trick.ranks[1], 0);
    EXPECT_EQ(trick.ranks[2], 3);
}

// Here 3, 2 and ace count as 13, 12 and 11, and the other cards keep their number. The result is
// the highest card not yet in a pile: with 1, 2, 3 and 10 captured it is 9, but with the 2 gone
// and the 3 still out it stays 13. The floor is 4, which comes back both when the 4 is outstanding
// and when the whole suit is captured.
TEST(Trick, TopOutstandingOf)
{
    struct Case {
        const char* what;
        int seat;
        std::vector<int> captured;
        int suit, top;
    };
    Case cases[] = {
        { "nothing captured", 1, {}, 0, 13 },
        { "3 and 2 but not the ace", 1, { 3, 2 }, 0, 11 },
        { "2 without the 3", 1, { 2 }, 0, 13 },
        { "3, 2, ace and king", 1, { 1, 2, 3, 10 }, 0, 9 },
        { "another suit", 1, { 13, 12 }, 0, 13 },
        { "cups", 1, { 13, 12 }, 1, 11 },
        { "down to the 5", 1, { 3, 2, 1, 10, 9, 8, 7, 6, 5 }, 0, 4 },
        { "the whole suit", 1, { 3, 2, 1, 10, 9, 8, 7, 6, 5, 4 }, 0, 4 },
        { "in another seat's pile", 3, { 33, 32 }, 3, 11 },
    };
    for (const Case& c : cases) {
        GameState state = midHand(1);
        givePile(state, c.seat, c.captured);
        EXPECT_EQ(state.topOutstandingOf(c.suit), c.top) << c.what;
    }
}

// The last collection ends the hand, says "End hand" and scores it. Seat 2
// takes every whole point (its pile is worth 2, the last trick gives it 21)
// and so sweeps.
TEST(Trick, LastTrickEndsTheHand)
{
    GameState state = midHand(1);
    state.cardsLeft = 1;
    giveHand(state, 4, { 8 });
    playOnTrick(state, 1, { 2, 3, 1 });
    // Set again after the hand and trick are laid out, so that the press below takes the last card
    // whatever the helpers did to the count.
    state.cardsLeft = 1;
    TableChange change = state.humanCardClicked(30);
    EXPECT_TRUE(change.trickCollected);
    EXPECT_FALSE(state.handInProgress);
    // A press that ends the hand reports this one status, whereas a last trick collected by
    // stepGame reports two.
    ASSERT_EQ(change.statusCount, 1);
    EXPECT_EQ(statusText(change.lastStatus()), "End hand");
    EXPECT_TRUE(change.handScored);
    // The sweep turns the score round: seat 2 gets 0 and each of the others 11.
    EXPECT_EQ(change.handPoints, (std::array<int, 4> { 11, 0, 11, 11 }));
}

// The last trick is the last four cards of the taker's pile, seat 1 first; a
// hand before its first trick, and a cancelled table, have none.
TEST(Trick, LastTrickIsTheTakersLastFourCards)
{
    GameState state = midHand(3);
    giveHand(state, 1, { 20 });
    std::array<Card, seatCount> cards {};
    EXPECT_FALSE(state.lastTrick(cards)) << "before the first trick";
    // Two older cards at the bottom of the pile show that just the last four are handed back.
    givePile(state, 1, { 31, 32 });
    playOnTrick(state, 3, { 5, 6, 3, 7 }); // seats 3, 4, 1, 2; seat 1's 3 wins
    TableChange change;
    state.resolveTrick(state.readTrick(), change);
    ASSERT_TRUE(state.lastTrick(cards));
    EXPECT_EQ(cards, (std::array<Card, seatCount> { 3, 7, 5, 6 }));
    state.cancelMatch();
    EXPECT_FALSE(state.lastTrick(cards)) << "after a cancel";
}
