#include "BestScores.h"

#include "util/DiagnosticLog.h"
#include "util/Latin1Text.h"
#include "util/Strings.h"
#include "util/FileTroubleLog.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

const size_t scoreDigits = 8;

} // namespace

bool parseScoreLine(const std::string& line, ScoreEntry& entry)
{
    if (line.size() <= scoreDigits || line[scoreDigits] != ' ')
        return false;
    const std::string digits = line.substr(0, scoreDigits);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    entry.margin = std::strtol(digits.c_str(), nullptr, 10);
    entry.name = utf8ToLatin1(line.substr(scoreDigits + 1));
    return true;
}

BestScores::BestScores()
    : file("Velmarino")
{
}

std::vector<std::string> BestScores::loadLines()
{
    std::vector<std::string> lines = file.load();
    if (file.hasFailed())
        logFailure();
    // The file's own order is kept by save; a file written by hand is shown
    // in that order too.
    std::sort(lines.begin(), lines.end(), std::greater<std::string>());
    return lines;
}

// One line per file and run, with what failed; the file's contents never
// reach the log.
void BestScores::logFailure()
{
    logFileTroubleOnce(file.getProblem(), "the best scores are not saved");
}

bool BestScores::load(std::vector<ScoreEntry>& entries)
{
    entries.clear();
    const std::vector<std::string> lines = loadLines();
    if (file.hasFailed())
        return false;
    size_t bad = 0;
    for (const std::string& line : lines) {
        ScoreEntry entry;
        if (parseScoreLine(line, entry))
            entries.push_back(entry);
        else
            ++bad;
    }
    if (bad > 0 && !badLinesLogged) {
        writeLog("WARNING " + intToString(static_cast<long>(bad)) + " line(s) of the ranking file "
            + "are not scores; they are not shown");
        badLinesLogged = true;
    }
    return true;
}

bool BestScores::enters(long margin)
{
    const std::vector<std::string> lines = loadLines();
    if (file.hasFailed())
        return false;
    if (lines.size() < RankingFile::maxEntries)
        return true;
    // The new line has to sort above the tenth to stay; against a tenth
    // score an equal margin does not enter.
    const std::string& tenth = lines[RankingFile::maxEntries - 1];
    ScoreEntry entry;
    if (parseScoreLine(tenth, entry))
        return margin > entry.margin;
    return rankingLine(margin, "") > tenth;
}

int BestScores::add(long margin, const std::string& name)
{
    if (!file.addScore(margin, latin1ToUtf8(name))) {
        logFailure();
        return -1;
    }
    std::vector<ScoreEntry> entries;
    if (!load(entries))
        return -1;
    for (size_t place = 0; place < entries.size(); ++place)
        if (entries[place].margin == margin && entries[place].name == name)
            return static_cast<int>(place);
    return -1;
}

bool BestScores::reset()
{
    if (file.clear())
        return true;
    logFailure();
    return false;
}
