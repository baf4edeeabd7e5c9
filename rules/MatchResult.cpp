/*
 * Turns the match totals into a result and picks its sound.
 */
#include "MatchResult.h"

MatchResult matchResultOf(const std::array<int, seatCount>& totals)
{
    const int human = totals[seatIndexOf(humanSeat)];
    if (totals[0] > matchLimit || totals[1] > matchLimit || totals[2] > matchLimit) {
        // With totals 51, 30 and 40, a human on 30 wins by the tie and one on 31 loses, as does a
        // human above every other total.
        bool noneBelow = totals[0] >= human && totals[1] >= human && totals[2] >= human;
        return noneBelow ? MatchResult::Won : MatchResult::Lost;
    }
    return human > matchLimit ? MatchResult::Lost : MatchResult::GoesOn;
}

const char* matchSoundFile(MatchResult result)
{
    switch (result) {
    case MatchResult::Won:
        return "Data/applauso.wav";
    case MatchResult::Lost:
        return "Data/risata.wav";
    case MatchResult::GoesOn:
        return "";
    }
    return "";
}
