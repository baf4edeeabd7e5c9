#include "MatchSummary.h"

#include "rules/Cards.h"
#include "util/Strings.h"
#include "util/Translation.h"

#include <algorithm>

namespace {

const int matchLimit = 50;

// "PC 1", "PC 1 and PC 3", "PC 1, PC 2 and PC 3".
std::string joinedNames(const std::vector<int>& seats)
{
    std::string text;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i > 0)
            text += i + 1 == seats.size() ? _(" and ") : ", ";
        text += seatName(seats[i]);
    }
    return text;
}

std::string resultLine(const MatchSummary& summary)
{
    if (summary.result == MatchResult::Lost)
        return replaceAll(
            _("You lost: %s had fewer points"), "%s", joinedNames(summary.lowerSeats));
    if (summary.margin == 1)
        return _("You won by 1 point");
    return replaceAll(_("You won by %d points"), "%d", intToString(summary.margin));
}

} // namespace

MatchSummary summariseMatch(const std::array<int, 4>& totals)
{
    MatchSummary summary;
    summary.result = matchResultOf(totals);
    summary.totals = totals;
    for (int seat = 1; seat <= seatCount; ++seat)
        if (totals[seat - 1] > matchLimit)
            summary.passedSeats.push_back(seat);
    summary.seatsByTotal = { 1, 2, 3, 4 };
    std::stable_sort(summary.seatsByTotal.begin(), summary.seatsByTotal.end(),
        [&totals](int a, int b) { return totals[a - 1] < totals[b - 1]; });
    const int human = totals[3];
    if (summary.result == MatchResult::Won) {
        summary.margin = std::min({ totals[0], totals[1], totals[2] }) - human;
    } else if (summary.result == MatchResult::Lost) {
        for (int seat = 1; seat < seatCount; ++seat)
            if (totals[seat - 1] < human)
                summary.lowerSeats.push_back(seat);
    }
    return summary;
}

std::string seatName(int seat)
{
    static const char* const names[seatCount]
        = { N_("PC 1"), N_("PC 2"), N_("PC 3"), N_("Player") };
    return seat >= 1 && seat <= seatCount ? _(names[seat - 1]) : "";
}

std::string summaryText(const MatchSummary& summary)
{
    std::string totals;
    for (int seat : summary.seatsByTotal) {
        if (!totals.empty())
            totals += ", ";
        totals += seatName(seat) + " " + intToString(summary.totals[seat - 1]);
    }
    return replaceAll(_("Over 50: %s"), "%s", joinedNames(summary.passedSeats)) + "\n" + totals
        + "\n" + resultLine(summary);
}
