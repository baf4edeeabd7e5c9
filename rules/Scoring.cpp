#include "Scoring.h"

#include "Cards.h"
#include "SeatName.h"
#include "util/Strings.h"

int pilePoints(const std::vector<int>& pile)
{
    int aces = 0;
    int thirds = 0;
    bool stickAce = false;
    for (int card : pile) {
        int rank = rankOf(card);
        if (rank == 1) {
            if (card == 31 && !stickAce)
                stickAce = true;
            else
                ++aces;
        } else if (rank <= 3 || rank >= 8) {
            ++thirds;
        }
    }
    return aces + thirds / 3 + (stickAce ? 11 : 0);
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
