#include "records/GameOptions.h"

#include "util/DiagnosticLog.h"
#include "util/FileTroubleLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <cstdlib>

namespace {

const char* const company = "Velmarino";
const char* const program = "Velmarino";

// The value as it was written; "" when missing or damaged (the store logs a
// damaged file).
std::string storedValue(const char* name)
{
    std::string value;
    readSettingValue(company, program, name, value);
    return value;
}

// Never the whole value: it may be anything, even another file's contents.
void logBadValue(const char* name, const std::string& value)
{
    writeLog(std::string("WARNING setting ") + name + ": " + fileExcerpt(value)
        + " is not valid; the default is used");
}

void readFlag(const char* name, bool& flag)
{
    const std::string value = storedValue(name);
    if (value.empty())
        return;
    if (value == "1" || value == "0")
        flag = value == "1";
    else
        logBadValue(name, value);
}

void readPause(const char* name, int& tenths)
{
    const std::string value = storedValue(name);
    if (value.empty())
        return;
    char* end = nullptr;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    const bool valid = *end == '\0' && parsed >= minimumPauseTenths && parsed <= maximumPauseTenths
        && (parsed - minimumPauseTenths) % pauseTenthsStep == 0;
    if (valid)
        tenths = static_cast<int>(parsed);
    else
        logBadValue(name, value);
}

void readPlayer(const char* name, ComputerPlayer& player)
{
    const std::string value = storedValue(name);
    if (value.empty())
        return;
    if (value == "classic")
        player = ComputerPlayer::Classic;
    else if (value == "strong")
        player = ComputerPlayer::Strong;
    else
        logBadValue(name, value);
}

std::string flagText(bool flag)
{
    return flag ? "1" : "0";
}

} // namespace

int GameOptions::pauseTicks() const
{
    return pauseTenths * defaultPauseTicks / 12;
}

StepPace GameOptions::stepPace() const
{
    return { pauseTicks(), keepPlayerTrick };
}

void GameOptions::load()
{
    *this = GameOptions();
    readFlag("MarkPlayableCards", markPlayableCards);
    readFlag("ConfirmAbandon", confirmAbandon);
    readFlag("KeepPlayerTrick", keepPlayerTrick);
    readFlag("PauseWhileDialogOpen", pauseWhileDialogOpen);
    readFlag("Sounds", sounds);
    readFlag("ShowMatchSummary", showMatchSummary);
    readPause("PauseTenths", pauseTenths);
    readPlayer("ComputerPlayer", computerPlayer);
    lastPlayerName = storedValue("LastPlayerName");
}

std::vector<std::pair<const char*, std::string>> GameOptions::storedTexts() const
{
    return {
        { "MarkPlayableCards", flagText(markPlayableCards) },
        { "ConfirmAbandon", flagText(confirmAbandon) },
        { "KeepPlayerTrick", flagText(keepPlayerTrick) },
        { "PauseWhileDialogOpen", flagText(pauseWhileDialogOpen) },
        { "Sounds", flagText(sounds) },
        { "ShowMatchSummary", flagText(showMatchSummary) },
        { "PauseTenths", intToString(pauseTenths) },
        { "ComputerPlayer", computerPlayer == ComputerPlayer::Strong ? "strong" : "classic" },
        { "LastPlayerName", lastPlayerName },
    };
}

bool GameOptions::save() const
{
    return writeValues(nullptr);
}

bool GameOptions::saveChanges(const GameOptions& before) const
{
    return writeValues(&before);
}

bool GameOptions::writeValues(const GameOptions* before) const
{
    const auto values = storedTexts();
    const auto previous = before ? before->storedTexts() : values;
    bool written = true;
    FileProblem firstProblem;
    for (size_t i = 0; i < values.size(); ++i) {
        if (before && values[i].second == previous[i].second)
            continue;
        FileProblem problem;
        if (!writeSetting(company, program, values[i].first, values[i].second, problem)) {
            if (written)
                firstProblem = problem;
            written = false;
        }
    }
    if (!written)
        logFileTroubleOnce(firstProblem, "the options could not be saved; they are kept for this run");
    return written;
}
