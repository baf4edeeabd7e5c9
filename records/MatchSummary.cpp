/*
 * Works out the end of a match from its totals and puts it into words. summariseMatch fills a
 * MatchSummary with plain numbers and seats, and summaryText turns that into three translated
 * lines, with joinedNames listing seats and resultLine wording the win or loss.
 */
#include "MatchSummary.h"

#include "rules/Cards.h"
#include "rules/SeatName.h"
#include "util/Strings.h"
#include "util/Translation.h"
#include "util/WordWrap.h"

#include <algorithm>

namespace {

// "PC 1", "PC 1 and PC 3", "PC 1, PC 2 and PC 3".
std::string joinedNames(const std::vector<int>& seats)
{
    std::string text;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i > 0)
            text += i + 1 == seats.size() ? _(" and ") : ", ";
        text += unbreakable(seatName(seats[i]));
    }
    return text;
}

std::string resultLine(const MatchSummary& summary)
{
    if (summary.result == MatchResult::Lost) {
        // The same English for one seat and for several; other languages
        // agree the verb with them.
        const char* line = summary.lowerSeats.size() == 1
            ? C_("one seat", "You lost: %s had fewer points")
            : C_("several seats", "You lost: %s had fewer points");
        return replaceAll(line, "%s", joinedNames(summary.lowerSeats));
    }
    // The singular has its own text; a tie won with margin 0 takes the plural one.
    if (summary.margin == 1)
        return _("You won by 1 point");
    return replaceAll(_("You won by %d points"), "%d", intToString(summary.margin));
}

} // namespace

MatchSummary summariseMatch(const std::array<int, seatCount>& totals)
{
    MatchSummary summary;
    summary.result = matchResultOf(totals);
    summary.totals = totals;
    for (int seat = 1; seat <= seatCount; ++seat)
        if (totals[seatIndexOf(seat)] > matchLimit)
            summary.passedSeats.push_back(seat);
    // Starting in seat order and sorting stably keeps equal totals in that order: totals 30, 52,
    // 30, 41 give seats 1, 3, 4, 2.
    summary.seatsByTotal = { 1, 2, 3, 4 };
    std::stable_sort(summary.seatsByTotal.begin(), summary.seatsByTotal.end(),
        [&totals](Seat a, Seat b) { return totals[seatIndexOf(a)] < totals[seatIndexOf(b)]; });
    const int human = totals[seatIndexOf(humanSeat)];
    if (summary.result == MatchResult::Won) {
        // The first three totals are the computer seats: 35, 52 and 41 against a human 20 give a
        // margin of 15.
        summary.margin = std::min({ totals[0], totals[1], totals[2] }) - human;
    } else if (summary.result == MatchResult::Lost) {
        for (Seat seat = 1; seat < humanSeat; ++seat)
            if (totals[seatIndexOf(seat)] < human)
                summary.lowerSeats.push_back(seat);
    }
    return summary;
}

std::string summaryText(const MatchSummary& summary)
{
    std::string totals;
    for (int seat : summary.seatsByTotal) {
        if (!totals.empty())
            totals += ", ";
        const int total = summary.totals[seatIndexOf(seat)];
        totals += unbreakable(seatName(seat) + " " + intToString(total));
    }
    return replaceAll(_("Over 50: %s"), "%s", joinedNames(summary.passedSeats)) + "\n" + totals
        + "\n" + resultLine(summary);
}
