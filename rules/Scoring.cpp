/*
 * Scores a hand on card masks: each suit is a field of ten bits, so a pile's points come from
 * counting bits. The vector forms convert to masks and join the same path. A hand goes through
 * pile points, then the last trick, then the sweep, and that order matters because the sweep looks
 * for a total which the last-trick step completes.
 */
#include "Scoring.h"

#include "Cards.h"
#include "SeatName.h"
#include "util/Strings.h"

// Repeats a ten-bit rank pattern in the field of every suit, at shifts 0, 10, 20 and 30.
static CardMask bitsOfEverySuit(unsigned field)
{
    CardMask bits = 0;
    for (int suit = 0; suit < 4; ++suit)
        bits |= static_cast<CardMask>(field) << (suit * 10);
    return bits;
}

int pilePoints(CardMask pile)
{
    static const CardMask aces = bitsOfEverySuit(1u << aceBit);
    // Bits 4 to 6 are 8, 9 and 10, bits 8 and 9 are 2 and 3; bit 7, the ace, is left out.
    static const CardMask thirdCards = bitsOfEverySuit(0x370u);
    const CardMask stickAce = maskOfCard(31);
    bool hasStickAce = (pile & stickAce) != 0;
    // The division drops incomplete threes: 7 such cards give 2 points. All forty cards give 11 +
    // 3 + 20 / 3 = 20.
    return countOf(pile & aces & ~stickAce) + countOf(pile & thirdCards) / 3
        + (hasStickAce ? 11 : 0);
}

int pilePoints(const std::vector<int>& pile)
{
    return pilePoints(maskOfSlots(pile));
}

static void giveLastTrick(std::array<int, 4>& points, int winner)
{
    if (winner < 1 || winner > seatCount)
        return;
    int others = 0;
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat != winner)
            others += points[seatIndexOf(seat)];
    }
    // This replaces the winner's own pile points, so thirds lost to rounding land here: others
    // with 11, 4 and 2 leave 4.
    points[seatIndexOf(winner)] = handPointsTotal - others;
}

static void applySweep(std::array<int, 4>& points)
{
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (points[seatIndexOf(seat)] != handPointsTotal)
            continue;
        for (int other = 0; other < seatCount; ++other)
            points[other] = sweepPoints;
        points[seatIndexOf(seat)] = 0;
        return;
    }
}

std::array<int, 4> scorePiles(const std::array<std::vector<int>, 4>& piles, int lastTrickWinner)
{
    std::array<CardMask, 4> masks {};
    for (int seat = 0; seat < seatCount; ++seat)
        masks[seat] = maskOfSlots(piles[seat]);
    return scorePiles(masks, lastTrickWinner);
}

std::array<int, 4> scorePiles(const std::array<CardMask, 4>& piles, int lastTrickWinner)
{
    std::array<int, 4> points {};
    for (int seat = 0; seat < seatCount; ++seat)
        points[seat] = pilePoints(piles[seat]);
    giveLastTrick(points, lastTrickWinner);
    applySweep(points);
    return points;
}

std::string handScoreText(int seat, int points)
{
    return seatName(seat) + ": " + intToString(points);
}
