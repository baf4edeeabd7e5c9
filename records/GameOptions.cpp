#include "records/GameOptions.h"

#include "util/DiagnosticLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <cstdlib>

namespace {

const char* const company = "Velmarino";
const char* const program = "Velmarino";

// The stored value without the line ends the store adds; "" when missing.
std::string storedValue(const char* name)
{
    std::string value = readSetting(company, program, name);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

void logBadValue(const char* name, const std::string& value)
{
    writeLog(std::string("WARNING setting ") + name + ": \"" + value + "\" is not valid; the default is used");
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
    else if (value == "expert")
        player = ComputerPlayer::Expert;
    else
        logBadValue(name, value);
}

const char* playerText(ComputerPlayer player)
{
    switch (player) {
    case ComputerPlayer::Strong:
        return "strong";
    case ComputerPlayer::Expert:
        return "expert";
    case ComputerPlayer::Classic:
        break;
    }
    return "classic";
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
    readFlag("ExpertOnTwoCores", expertOnTwoCores);
    lastPlayerName = storedValue("LastPlayerName");
}

bool GameOptions::save() const
{
    const std::pair<const char*, std::string> values[] = {
        { "MarkPlayableCards", flagText(markPlayableCards) },
        { "ConfirmAbandon", flagText(confirmAbandon) },
        { "KeepPlayerTrick", flagText(keepPlayerTrick) },
        { "PauseWhileDialogOpen", flagText(pauseWhileDialogOpen) },
        { "Sounds", flagText(sounds) },
        { "ShowMatchSummary", flagText(showMatchSummary) },
        { "PauseTenths", intToString(pauseTenths) },
        { "ComputerPlayer", playerText(computerPlayer) },
        { "ExpertOnTwoCores", flagText(expertOnTwoCores) },
        { "LastPlayerName", lastPlayerName },
    };
    bool written = true;
    for (const auto& [name, value] : values)
        written = writeSetting(company, program, name, value) && written;
    if (!written)
        writeLog("WARNING the options could not be saved; they are kept for this run");
    return written;
}
