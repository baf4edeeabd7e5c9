// MatchSummary: what the player is told when a match has ended, worked out
// from the four final totals alone: the seats that passed 50, the seats in
// order of their totals (lowest first), the result, the player's margin and,
// after a loss, the computer seats that had fewer points.
#pragma once

#include "rules/MatchResult.h"

#include <array>
#include <string>
#include <vector>

struct MatchSummary {
    MatchResult result = MatchResult::GoesOn;
    // Seats 1 to 4, the human last, as matchResultOf takes them.
    std::array<int, seatCount> totals {};
    // Seats (1 to 4) whose total is above 50, in seat order.
    std::vector<int> passedSeats;
    // The four seats by total, lowest first; equal totals in seat order.
    std::array<int, seatCount> seatsByTotal {};
    // For a win: the lowest computer total minus the human's (0 on a tie).
    // 0 for a loss.
    int margin = 0;
    // For a loss: every computer seat with fewer points than the human.
    std::vector<int> lowerSeats;
};

MatchSummary summariseMatch(const std::array<int, seatCount>& totals);

// The text of the summary box, translated: who passed 50, the totals lowest
// first and the result, one per line. A seat's name and its total are
// joined by no-break spaces (util/WordWrap.h), so a line laid out by words
// never parts them.
std::string summaryText(const MatchSummary& summary);
