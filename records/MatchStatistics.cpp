#include "MatchStatistics.h"

#include "util/DiagnosticLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

const char* const company = "Velmarino";
const char* const program = "Velmarino";
const int sweepPoints = 11;

// The settings in one table, so load, save and reset cannot drift apart.
std::array<std::pair<const char*, int MatchStatistics::*>, 9> fields()
{
    return { {
        { "StatisticsMatchesPlayed", &MatchStatistics::matchesPlayed },
        { "StatisticsMatchesWon", &MatchStatistics::matchesWon },
        { "StatisticsMatchesLost", &MatchStatistics::matchesLost },
        { "StatisticsMatchesAbandoned", &MatchStatistics::matchesAbandoned },
        { "StatisticsHandsPlayed", &MatchStatistics::handsPlayed },
        { "StatisticsHandsTakenWhole", &MatchStatistics::handsTakenWhole },
        { "StatisticsLargestMargin", &MatchStatistics::largestMargin },
        { "StatisticsCurrentRun", &MatchStatistics::currentRun },
        { "StatisticsLongestRun", &MatchStatistics::longestRun },
    } };
}

// The stored value without the line end the store adds; "" when missing.
std::string storedValue(const char* name)
{
    std::string value = readSetting(company, program, name);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

// A count is a decimal number from 0 up; false for anything else.
bool parseCount(const std::string& text, int& count)
{
    if (text.empty() || text.size() > 9
        || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    count = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

} // namespace

bool playerTookAll(const std::array<int, 4>& handPoints)
{
    return handPoints[3] == 0 && handPoints[0] == sweepPoints && handPoints[1] == sweepPoints
        && handPoints[2] == sweepPoints;
}

void MatchStatistics::recordHand(const std::array<int, 4>& handPoints)
{
    ++handsPlayed;
    if (playerTookAll(handPoints))
        ++handsTakenWhole;
}

void MatchStatistics::recordMatch(MatchResult result, int margin)
{
    if (result == MatchResult::GoesOn)
        return;
    ++matchesPlayed;
    if (result == MatchResult::Won) {
        ++matchesWon;
        largestMargin = std::max(largestMargin, margin);
        ++currentRun;
        longestRun = std::max(longestRun, currentRun);
    } else {
        ++matchesLost;
        currentRun = 0;
    }
}

void MatchStatistics::recordAbandoned()
{
    ++matchesAbandoned;
    currentRun = 0;
}

void MatchStatistics::reset()
{
    for (const auto& field : fields())
        this->*field.second = 0;
}

void MatchStatistics::load()
{
    reset();
    std::string bad;
    for (const auto& [name, member] : fields()) {
        const std::string value = storedValue(name);
        if (!value.empty() && !parseCount(value, this->*member))
            bad += std::string(bad.empty() ? "" : ", ") + name + " \"" + value + "\"";
    }
    if (!bad.empty())
        writeLog("WARNING statistics not valid, counted from 0: " + bad);
}

bool MatchStatistics::save()
{
    bool written = true;
    for (const auto& [name, member] : fields())
        written = writeSetting(company, program, name, intToString(this->*member)) && written;
    if (!written && !saveFailureLogged) {
        writeLog("WARNING the statistics could not be saved; they are kept for this run");
        saveFailureLogged = true;
    }
    return written;
}

bool MatchStatistics::operator==(const MatchStatistics& other) const
{
    for (const auto& field : fields())
        if (this->*field.second != other.*field.second)
            return false;
    return true;
}
