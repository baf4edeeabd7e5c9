/*
 * Keeps the player's counts in memory and merges them into the stored ones. Each record operation
 * builds a Change, applies it to the counts here and queues it in unsaved; save applies the same
 * queue, in the same order, to the counts it has just read from disk. Loading, zeroing, comparing
 * and saving all walk the one table in fields.
 */
#include "MatchStatistics.h"

#include "rules/Scoring.h"
#include "util/DiagnosticLog.h"
#include "util/FileLock.h"
#include "util/FileTroubleLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// The settings and their lock are both found by this pair, so reads, writes and locking must go on
// using the same one.
const char* const company = "Velmarino";
const char* const program = "Velmarino";

// The settings in one table, so load, save and reset cannot drift apart.
std::array<std::pair<const char*, int MatchStatistics::*>, 9> fields()
{
    // Each name is the key of a stored count: renaming one makes the old value unfound and the
    // count start at 0. The array size must follow the number of rows, as a missing row would
    // leave an empty entry with null pointers.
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

// A count is a decimal number from 0 to the largest int, the range save
// writes (ten digits at most); false for anything else.
bool parseCount(const std::string& text, int& count)
{
    // Ten digits at most fit a long long, so strtoll cannot overflow, and the INT_MAX test then
    // decides. Signs and blanks are refused by the digit test.
    if (text.empty() || text.size() > 10
        || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return false;
    count = static_cast<int>(value);
    return true;
}

// Counts stop at the largest int.
void countOne(int& count)
{
    if (count < INT_MAX)
        ++count;
}

} // namespace

bool playerTookAll(const std::array<int, seatCount>& handPoints)
{
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const int wanted = seat == humanSeat ? 0 : sweepPoints;
        if (handPoints[seatIndexOf(seat)] != wanted)
            return false;
    }
    return true;
}

// Runs once on this object when something is recorded and again on the disk counts in save, so it
// may depend on nothing but the change and the counts.
void MatchStatistics::apply(const Change& change)
{
    switch (change.kind) {
    case Change::Hand:
        countOne(handsPlayed);
        if (playerTookAll(change.handPoints))
            countOne(handsTakenWhole);
        break;
    case Change::Match:
        countOne(matchesPlayed);
        if (change.result == MatchResult::Won) {
            countOne(matchesWon);
            largestMargin = std::max(largestMargin, change.margin);
            // The run grows before it is compared: with a run and a record of 4 each, a win makes
            // both 5.
            countOne(currentRun);
            longestRun = std::max(longestRun, currentRun);
        } else {
            countOne(matchesLost);
            currentRun = 0;
        }
        break;
    case Change::Abandoned:
        countOne(matchesAbandoned);
        currentRun = 0;
        break;
    // A reset is queued like any other change, so save also zeroes what is on disk by then.
    case Change::Reset:
        zero();
        break;
    }
}

void MatchStatistics::recordHand(const std::array<int, seatCount>& handPoints)
{
    const Change change { Change::Hand, handPoints, MatchResult::GoesOn, 0 };
    apply(change);
    unsaved.push_back(change);
}

void MatchStatistics::recordMatch(MatchResult result, int margin)
{
    // Without this, an unfinished match would fall into the branch for losses in apply.
    if (result == MatchResult::GoesOn)
        return;
    const Change change { Change::Match, {}, result, margin };
    apply(change);
    unsaved.push_back(change);
}

void MatchStatistics::recordAbandoned()
{
    const Change change { Change::Abandoned, {}, MatchResult::GoesOn, 0 };
    apply(change);
    unsaved.push_back(change);
}

void MatchStatistics::reset()
{
    // Everything before a reset no longer matters.
    unsaved.clear();
    const Change change { Change::Reset, {}, MatchResult::GoesOn, 0 };
    apply(change);
    unsaved.push_back(change);
}

void MatchStatistics::zero()
{
    for (const auto& field : fields())
        this->*field.second = 0;
}

void MatchStatistics::readCounts(std::string& bad)
{
    // Zeroing first means a setting that is not found simply stays at 0 and is not listed as bad.
    zero();
    for (const auto& [name, member] : fields()) {
        std::string value;
        if (readSettingValue(company, program, name, value) != SettingRead::Found)
            continue;
        if (!parseCount(value, this->*member)) {
            this->*member = 0;
            bad += std::string(bad.empty() ? "" : ", ") + name + " " + fileExcerpt(value);
        }
    }
}

void MatchStatistics::load()
{
    // Changes not yet saved are dropped along with the counts they belonged to.
    unsaved.clear();
    std::string bad;
    readCounts(bad);
    if (!bad.empty())
        writeLog("WARNING statistics not valid, counted from 0: " + bad);
}

bool MatchStatistics::save()
{
    // Held from the read to the last write. If this game loaded 10 matches and recorded one while
    // another raised the disk count to 12, 13 is written, not 11.
    FileLock lock(settingsLockPath(company, program));
    MatchStatistics onDisk;
    std::string bad;
    onDisk.readCounts(bad);
    MatchStatistics updated = onDisk;
    for (const Change& change : unsaved)
        updated.apply(change);
    bool written = true;
    int writtenCount = 0;
    FileProblem firstProblem;
    for (const auto& [name, member] : fields()) {
        // Comparing with the disk counts avoids needless writes; a bad stored value that counts as
        // 0 and stays 0 is left as it is.
        if (updated.*member == onDisk.*member)
            continue;
        FileProblem problem;
        if (writeSetting(company, program, name, intToString(updated.*member), problem)) {
            ++writtenCount;
        } else {
            if (written)
                firstProblem = problem;
            written = false;
        }
    }
    // If matchesPlayed was stored as 13 and another count failed, keeping the queue would make it
    // 14 at the next save.
    if (written || writtenCount > 0)
        unsaved.clear();
    if (written) {
        // Copies the counts one by one, because assigning the whole object would also replace
        // saveFailureLogged.
        for (const auto& field : fields())
            this->*field.second = updated.*field.second;
        return true;
    }
    // One line per object, about the first file that failed, and none when
    // that file was already named (a damaged file found when reading).
    if (!saveFailureLogged) {
        logFileTroubleOnce(firstProblem, "the statistics could not be saved; they are kept for this run");
        saveFailureLogged = true;
    }
    return false;
}

// Compares the counts alone; changes still waiting to be saved play no part.
bool MatchStatistics::operator==(const MatchStatistics& other) const
{
    for (const auto& field : fields())
        if (this->*field.second != other.*field.second)
            return false;
    return true;
}
