// The end-of-match decision taken when the hand panel is dismissed.
#pragma once

#include "Cards.h"

#include <array>

enum class MatchResult { GoesOn, Won, Lost };

// A total above this ends the match.
const int matchLimit = 50;

// totals: seats 1 to 4, the human last. When a computer total passes 50 the
// human wins if no computer total is below the human's (a tie counts for the
// human); when only the human's passes 50 the human loses; otherwise the match
// goes on. A total of exactly 50 passes nothing.
MatchResult matchResultOf(const std::array<int, seatCount>& totals);
// The sound played at the end of a match: "Data/applauso.wav" for a win,
// "Data/risata.wav" for a loss, "" while the match goes on.
const char* matchSoundFile(MatchResult result);
