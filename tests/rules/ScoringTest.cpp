/*
 * Follows points from captured cards to the end of a match: a pile gives whole points, four piles
 * and the last trick's winner give the hand's points, these add to the totals, and the totals
 * decide the result, its message and its sound. The GameState tests write the public fields
 * directly, so each one starts from the position it needs without playing up to it. Cards run from
 * 1 to 40, ten to a suit; seats count from 1, while the arrays per seat start at 0. Low totals are
 * good: the match is won by the lowest.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/Scoring.h"

TEST(Scoring, PilePoints)
{
    struct Case {
        std::vector<int> pile;
        int points;
    };
    // An ace is worth a whole point, the ace of sticks (31) 11, and ranks 2, 3, 8, 9 and 10 a
    // third each. Thirds add up across the whole pile and the remainder is dropped: 1, 2, 3, 8, 31
    // give 1 + 3/3 + 11 = 13, while five thirds still give 1.
    Case cases[] = {
        { { 1, 2, 3, 8, 31 }, 13 },
        { {}, 0 },
        { { 4, 5, 6, 7, 14, 27 }, 0 },
        { { 2, 3 }, 0 },
        { { 2, 3, 8 }, 1 },
        { { 2, 3, 8, 9, 10 }, 1 },
        { { 1, 11, 21 }, 3 },
        { { 31 }, 11 },
        { { 32, 33, 38, 39, 40, 30 }, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pilePoints(c.pile), c.points) << ::testing::PrintToString(c.pile);
}

// All point cards: the four aces and the twenty thirds.
static std::vector<int> everyPointCard()
{
    std::vector<int> cards;
    for (int card = 1; card <= 40; ++card) {
        int rank = rankOf(card);
        if (rank <= 3 || rank >= 8)
            cards.push_back(card);
    }
    return cards;
}

static std::vector<int> without(std::vector<int> cards, std::vector<int> removed)
{
    // Each removed card must be in the list, because erasing at the end iterator is undefined.
    // Both lists are copies, so the caller's stay whole.
    for (int card : removed)
        cards.erase(std::find(cards.begin(), cards.end(), card));
    return cards;
}

TEST(Scoring, LastTrickAndSweep)
{
    struct Case {
        const char* what;
        std::array<std::vector<int>, 4> piles;
        int lastTrickWinner;
        std::array<int, 4> points;
    };
    // The last trick's winner gets 21 less what the others score, whatever its own pile is worth.
    // In the first case the others have 3 + 13 + 4 = 20, which leaves 1. If the others score
    // nothing, the rest would be all 21, and the sweep gives the winner 0 and the others 11 each.
    // Leftover thirds do not stop a sweep, but three of them in one pile make a point and do.
    Case cases[] = {
        { "last trick takes the rest",
            { { { 1, 2, 3, 8, 9, 10, 12, 13 }, { 31, 18, 19, 20, 22, 23, 28, 29 },
                { 11, 21, 30, 32, 33, 38, 39, 40 }, { 4, 5, 6, 7 } } },
            4, { 3, 13, 4, 1 } },
        { "every point and the last trick sweep", { { {}, {}, everyPointCard(), {} } }, 3,
            { 11, 11, 0, 11 } },
        { "others hold only fractions: still a sweep",
            { { { 2, 3 }, { 8 }, without(everyPointCard(), { 2, 3, 8 }), {} } }, 3,
            { 11, 11, 0, 11 } },
        { "one whole point elsewhere: no sweep",
            { { { 2, 3, 8 }, {}, without(everyPointCard(), { 2, 3, 8 }), {} } }, 3,
            { 1, 0, 20, 0 } },
        { "winner's own pile does not count", { { { 2, 3 }, { 8, 9 }, { 1 }, { 31, 10, 12 } } }, 3,
            { 0, 0, 10, 11 } },
        { "no last trick winner", { { { 1, 2, 3, 8, 31 }, {}, {}, {} } }, 0, { 13, 0, 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(scorePiles(c.piles, c.lastTrickWinner), c.points) << c.what;
}

TEST(Scoring, HandScoreTexts)
{
    EXPECT_EQ(handScoreText(1, 3), "PC 1: 3");
    EXPECT_EQ(handScoreText(3, 0), "PC 3: 0");
    EXPECT_EQ(handScoreText(4, 11), "Player: 11");
}

TEST(Scoring, ScoreHandAddsToTheTotals)
{
    GameState state = midHand(1);
    state.matchTotals = { 5, 6, 7, 8 };
    // Seat 4's pile is empty, so its single point can come only from winning the last trick: 21 -
    // (3 + 13 + 4) = 1.
    state.piles = { { { 1, 2, 3, 8, 9, 10, 12, 13 }, { 31, 18, 19, 20, 22, 23, 28, 29 },
        { 11, 21, 30, 32, 33, 38, 39, 40 }, {} } };
    state.lastTrickWinner = 4;
    TableChange change;
    state.scoreHand(change);
    EXPECT_TRUE(change.handScored);
    EXPECT_EQ(change.handPoints, (std::array<int, 4> { 3, 13, 4, 1 }));
    // Starting totals differ per seat, so points added to the wrong seat would show: 5 + 3, 6 +
    // 13, 7 + 4, 8 + 1.
    EXPECT_EQ(state.matchTotals, (std::array<int, 4> { 8, 19, 11, 9 }));
}

TEST(MatchEnd, Decision)
{
    struct Case {
        std::array<int, 4> totals;
        MatchResult result;
    };
    // A match ends once some total is above 50; exactly 50 goes on. Seat 4 then wins if nobody is
    // lower, so a tie for lowest, as in 51, 45, 40, 40, is a win, and 41 against 40 is a loss.
    for (Case c : { Case { { 51, 45, 40, 40 }, MatchResult::Won },
             { { 51, 45, 40, 41 }, MatchResult::Lost }, { { 20, 30, 40, 51 }, MatchResult::Lost },
             { { 50, 50, 50, 50 }, MatchResult::GoesOn }, { { 50, 0, 0, 50 }, MatchResult::GoesOn },
             { { 60, 70, 80, 60 }, MatchResult::Won }, { { 10, 10, 51, 60 }, MatchResult::Lost },
             { { 52, 51, 60, 55 }, MatchResult::Lost }, { { 0, 0, 0, 0 }, MatchResult::GoesOn } })
        EXPECT_EQ(matchResultOf(c.totals), c.result) << ::testing::PrintToString(c.totals);
}

TEST(MatchEnd, ContinueAfterHandEndsTheMatchWithItsMessageAndSound)
{
    struct Case {
        std::array<int, 4> totals;
        const char* status;
        const char* sound;
    };
    for (Case c : { Case { { 51, 45, 40, 40 }, "You won!!", "Data/applauso.wav" },
             { { 51, 45, 40, 41 }, "You lost..", "Data/risata.wav" },
             { { 20, 30, 40, 51 }, "You lost..", "Data/risata.wav" } }) {
        GameState state;
        state.matchTotals = c.totals;
        TableChange change = state.continueAfterHand();
        EXPECT_TRUE(change.matchEnded);
        EXPECT_FALSE(change.dealt);
        EXPECT_EQ(statusText(change.lastStatus()), c.status);
        EXPECT_STREQ(matchSoundFile(change.result), c.sound);
        EXPECT_FALSE(state.handInProgress);
        // The final totals outlive the end of the match; startMatch and cancelMatch are what clear
        // them.
        EXPECT_EQ(state.matchTotals, c.totals);
    }
}

TEST(MatchEnd, ContinueBelowTheLimitDealsTheNextHand)
{
    GameState state;
    state.matchTotals = { 50, 50, 50, 50 };
    TableChange change = state.continueAfterHand();
    EXPECT_FALSE(change.matchEnded);
    EXPECT_TRUE(change.dealt);
    EXPECT_TRUE(state.handInProgress);
    EXPECT_EQ(state.cardsLeft, 40);
    EXPECT_EQ(change.lastStatus(), turnMessage(state.seatToPlay));
    // The seat that opens the hand must be the one holding card 4.
    EXPECT_EQ(state.handCards[state.placeOfCard(state.seatToPlay, 4)], 4);
    EXPECT_EQ(state.matchTotals, (std::array<int, 4> { 50, 50, 50, 50 }));
}

TEST(MatchEnd, StartAndCancel)
{
    GameState state;
    // Leftovers of an earlier match: a total past the limit and a finished trick, both of which
    // startMatch has to clear before the new hand.
    state.matchTotals = { 60, 1, 2, 3 };
    state.trickComplete = true;
    TableChange start = state.startMatch();
    EXPECT_TRUE(start.matchStarted && start.dealt);
    EXPECT_EQ(state.matchTotals, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_FALSE(state.trickComplete);
    EXPECT_TRUE(state.handInProgress);

    // Made dirty again, since startMatch has just cleared these fields and cancelMatch would
    // otherwise have nothing to prove.
    state.trickComplete = true;
    state.matchTotals = { 4, 5, 6, 7 };
    TableChange cancel = state.cancelMatch();
    EXPECT_TRUE(cancel.tableReset);
    EXPECT_FALSE(state.handInProgress);
    EXPECT_FALSE(state.trickComplete);
    EXPECT_EQ(state.matchTotals, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(state.ledSuit, noSuit);
    for (int place = 0; place < 40; ++place)
        EXPECT_FALSE(state.inHand[place]);
    EXPECT_EQ(statusText(cancel.lastStatus()), "");
}

TEST(Messages, ExactTexts)
{
    struct Case {
        StatusMessage message;
        const char* text;
    };
    for (Case c : { Case { { StatusKind::Empty, 0 }, "" },
             { { StatusKind::SticksNotAllowed, 0 }, "Playing at sticks is not allowed!" },
             { { StatusKind::CardNotAllowed, 0 }, "Card is not allowed!" },
             { turnMessage(4), "You play" }, { turnMessage(1), "Play pc 1" },
             { turnMessage(3), "Play pc 3" }, { { StatusKind::EndHand, 0 }, "End hand" },
             { { StatusKind::YouWon, 0 }, "You won!!" },
             { { StatusKind::YouLost, 0 }, "You lost.." } })
        EXPECT_EQ(statusText(c.message), c.text);
    EXPECT_EQ(refusalMessage(PlayVerdict::Allowed).kind, StatusKind::Empty);
    EXPECT_STREQ(matchSoundFile(MatchResult::GoesOn), "");
}
