// Every file the game's records read or write, replaced in turn by each
// hostile or damaged entry: what a game does with its records at start, after
// a hand, when the player changes an option and when a best score is entered
// neither blocks nor reads without bound, changes nothing outside the game's
// own files, and leaves at most one short plain log line about that file.
#include "records/BestScores.h"
#include "records/GameOptions.h"
#include "records/MatchStatistics.h"
#include "util/Settings.h"

#include "HostileFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct RecordFile {
    const char* path;
    const char* truncated; // a cut copy of what the game writes there
};

const RecordFile recordFiles[] = {
    { "Settings/Velmarino/Velmarino/Sounds", "1" },
    { "Settings/Velmarino/Velmarino/LastPlayerName", "Ann" },
    { "Settings/Velmarino/Velmarino/StatisticsHandsPlayed", "12" },
    { "Data/Velmarino/Score/Classifica.txt", "00000012 Bea\n000000" },
    { "Settings/Velmarino/Velmarino/.lock", "" },
};

// What a game does with its records in one short run.
void useTheRecords()
{
    GameOptions options;
    options.load();
    MatchStatistics statistics;
    statistics.load();
    BestScores scores;
    std::vector<ScoreEntry> entries;
    scores.load(entries);
    scores.enters(5);

    statistics.recordHand({ 5, 6, 4, 6 });
    statistics.save();
    const GameOptions before = options;
    options.sounds = !options.sounds;
    options.lastPlayerName = "Zoe";
    options.saveChanges(before);
    scores.add(7, "Zoe");
    statistics.recordAbandoned();
    statistics.save();

    GameOptions next;
    next.load();
    MatchStatistics nextStatistics;
    nextStatistics.load();
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(RecordsHostile, EveryRecordFileSurvivesEveryHostileEntry)
{
    const long peakBefore = peakKilobytes();
    for (const RecordFile& file : recordFiles) {
        for (const HostileCase& c : hostileCases()) {
            SCOPED_TRACE(std::string(file.path) + ", " + c.name);
            TempDir dir;
            ScopedChdir inside(dir.path());
            mkdir("outside", 0777);
            HostileOutside outside(dir.file("outside"));
            settingsPath("Velmarino", "Velmarino", "x");
            rankingFolder("Velmarino");
            std::string why;
            if (!outside.make(c.kind, file.path, file.truncated, why)) {
                std::printf("skipped: %s\n", why.c_str());
                continue;
            }

            StdoutCapture quiet;
            useTheRecords();
            quiet.take();

            std::string what;
            EXPECT_TRUE(outside.unchanged(what)) << what;
            const std::vector<std::string> lines = logLines();
            EXPECT_LE(lines.size(), 1u);
            for (const std::string& line : lines) {
                EXPECT_TRUE(isShortPlainLine(line, 320)) << line;
                EXPECT_EQ(line.find("root:x"), std::string::npos) << "disclosed: " << line;
            }
            struct stat status { };
            const bool link = c.kind == Hostile::LinkToFile || c.kind == Hostile::LinkToOthersFile
                || c.kind == Hostile::DanglingLink || c.kind == Hostile::LinkToDevZero;
            if (link) {
                EXPECT_TRUE(lstat(file.path, &status) == 0 && S_ISLNK(status.st_mode))
                    << "the link was replaced";
            }
        }
    }
    // Nothing was read without bound: /dev/zero and the 100 MB file alone
    // would have taken far more.
    EXPECT_LT(peakKilobytes() - peakBefore, 64 * 1024);
}
