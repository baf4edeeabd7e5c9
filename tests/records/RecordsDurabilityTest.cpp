// The records against the ways files are lost: a writer killed at any moment
// (kill -9, 200 times), two games at once in one folder, and a full disk. The
// real records code runs in child processes of the test.
#include "records/BestScores.h"
#include "records/GameOptions.h"
#include "records/MatchStatistics.h"
#include "util/Settings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const settingsFolder = "Settings/Velmarino/Velmarino/";
const char* const rankingPath = "Data/Velmarino/Score/Classifica.txt";

int childStatus(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

// A test body run in a child: its status says whether an expectation failed.
template <typename Body> pid_t runInChild(Body body)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return child;
}

// A settings file as the game writes it, or absent: its value and a line
// feed, the value one of those allowed.
void expectWholeSetting(const std::string& name, const std::vector<std::string>& allowed)
{
    const std::string path = settingsFolder + name;
    if (access(path.c_str(), F_OK) != 0)
        return;
    const std::string text = readWholeFile(path);
    ASSERT_FALSE(text.empty()) << name << " is empty";
    ASSERT_EQ(text.back(), '\n') << name << " is cut: " << text;
    const std::string value = text.substr(0, text.size() - 1);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), value), allowed.end())
        << name << " holds " << value;
}

void expectWholeCount(const std::string& name)
{
    const std::string text = readWholeFile(settingsFolder + name);
    if (access((settingsFolder + name).c_str(), F_OK) != 0)
        return;
    ASSERT_GE(text.size(), 2u) << name << " is empty or cut";
    EXPECT_EQ(text.back(), '\n') << name << " is cut";
    EXPECT_EQ(text.find_first_not_of("0123456789"), text.size() - 1) << name << ": " << text;
}

int storedCount(const std::string& name)
{
    const std::string text = readWholeFile(settingsFolder + name);
    return text.empty() ? 0 : std::atoi(text.c_str());
}

// Every line a ranking line, at most ten, in their order, the last ended.
void expectWholeRanking()
{
    const std::string text = readWholeFile(rankingPath);
    if (text.empty())
        return;
    ASSERT_EQ(text.back(), '\n') << "the ranking is cut";
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_LE(lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ScoreEntry entry;
        EXPECT_TRUE(parseScoreLine(lines[i], entry)) << lines[i];
        if (i > 0) {
            EXPECT_GE(lines[i - 1], lines[i]);
        }
    }
}

// One round of what a game writes: an option changed, a hand and a match
// counted, a best score.
void writeRound(int round)
{
    GameOptions options;
    options.load();
    const GameOptions before = options;
    options.sounds = round % 2 == 0;
    options.pauseTenths = round % 2 == 0 ? 6 : 24;
    options.lastPlayerName = round % 2 == 0 ? "Anna" : "Bartolomeo Colleoni da Bergamo";
    options.saveChanges(before);
    MatchStatistics statistics;
    statistics.load();
    statistics.recordHand({ 5, 6, 4, 6 });
    statistics.recordMatch(MatchResult::Won, round % 30);
    statistics.save();
    BestScores scores;
    scores.add(round % 40, "P" + std::to_string(round));
}

} // namespace

class RecordsDurability : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inside { dir.path() };
};

// A writer killed with SIGKILL at 200 moments leaves every file the old one
// or the new one, whole: never empty, cut or mixed, and no count goes back.
TEST_F(RecordsDurability, AKillDuringWritesLeavesEveryFileOldOrNew)
{
    {
        StdoutCapture quiet;
        writeRound(1); // every file there before the first kill
    }
    const int firstHands = storedCount("StatisticsHandsPlayed");
    unsigned seed = 12345;
    int lastHands = firstHands;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t writer = runInChild([] {
            StdoutCapture quiet;
            for (int round = 0; round < 100000; ++round)
                writeRound(round);
        });
        // Mostly within the first round of writes; every eighth kill later,
        // so that the writer gets on even on a busy machine.
        seed = seed * 1103515245 + 12345;
        usleep(kill % 8 == 7 ? 30000 : 200 + (seed >> 8) % 6000);
        ::kill(writer, SIGKILL);
        childStatus(writer);

        SCOPED_TRACE("kill " + std::to_string(kill));
        expectWholeSetting("Sounds", { "0", "1" });
        expectWholeSetting("PauseTenths", { "6", "24" });
        expectWholeSetting("LastPlayerName", { "Anna", "Bartolomeo Colleoni da Bergamo" });
        for (const char* count : { "StatisticsHandsPlayed", "StatisticsMatchesWon" })
            expectWholeCount(count);
        expectWholeRanking();
        const int hands = storedCount("StatisticsHandsPlayed");
        EXPECT_GE(hands, lastHands) << "a count went back";
        lastHands = hands;
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(lastHands, firstHands) << "no writer got as far as a save";
}

// Two games at once in one folder: every hand, match and best score of both
// is kept, and each player's changed option too.
TEST_F(RecordsDurability, TwoGamesInOneFolderLoseNothing)
{
    const int hands = 32;
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = runInChild([game, hands] {
            StdoutCapture quiet;
            MatchStatistics statistics;
            statistics.load();
            BestScores scores;
            GameOptions options;
            options.load();
            for (int hand = 0; hand < hands; ++hand) {
                statistics.recordHand({ 5, 6, 4, 6 });
                statistics.save();
                if (hand % 8 == 7) {
                    statistics.recordMatch(MatchResult::Won, 10 * game + hand / 8);
                    statistics.save();
                    EXPECT_GE(scores.add(100 * game + hand, "G" + std::to_string(game)), 0);
                }
                if (hand == hands / 2) {
                    const GameOptions before = options;
                    if (game == 0)
                        options.sounds = false;
                    else
                        options.pauseTenths = 21;
                    EXPECT_TRUE(options.saveChanges(before));
                }
            }
        });
    }
    for (pid_t game : games)
        EXPECT_EQ(childStatus(game), 0);

    MatchStatistics statistics;
    statistics.load();
    EXPECT_EQ(statistics.handsPlayed, 2 * hands);
    EXPECT_EQ(statistics.matchesPlayed, 8);
    EXPECT_EQ(statistics.matchesWon, 8);
    EXPECT_EQ(statistics.largestMargin, 13);
    std::vector<ScoreEntry> entries;
    BestScores scores;
    ASSERT_TRUE(scores.load(entries));
    EXPECT_EQ(entries.size(), 8u) << "every best score of both games";
    GameOptions options;
    options.load();
    EXPECT_FALSE(options.sounds);
    EXPECT_EQ(options.pauseTenths, 21);
}

// A full disk (a small tmpfs under Settings and Data, in a mount namespace of
// the test's own): every write fails, nothing already kept is lost, and the
// log says what could not be kept.
TEST_F(RecordsDurability, AFullDiskLosesNothingAlreadyKept)
{
    const pid_t child = runInChild([] {
        if (unshare(CLONE_NEWNS) != 0
            || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            std::printf("skipped: no mount namespace can be made here (needs root)\n");
            _exit(77);
        }
        for (const char* folder : { "Settings", "Data" }) {
            mkdir(folder, 0777);
            if (mount("tmpfs", folder, "tmpfs", 0, "size=64k,nr_inodes=64") != 0) {
                std::printf("skipped: no tmpfs can be mounted here\n");
                _exit(77);
            }
        }
        StdoutCapture quiet;
        writeRound(0);
        const std::string sounds = readWholeFile(std::string(settingsFolder) + "Sounds");
        const std::string hands
            = readWholeFile(std::string(settingsFolder) + "StatisticsHandsPlayed");
        const std::string ranking = readWholeFile(rankingPath);
        // Fill both disks to the last byte.
        for (const char* filler : { "Settings/filler", "Data/filler" }) {
            const int fd = open(filler, O_WRONLY | O_CREAT, 0600);
            const std::string block(4096, 'f');
            while (write(fd, block.data(), block.size()) > 0) { }
            while (write(fd, block.data(), 1) > 0) { }
            close(fd);
        }

        GameOptions options;
        options.load();
        const GameOptions before = options;
        options.sounds = !options.sounds;
        EXPECT_FALSE(options.saveChanges(before));
        MatchStatistics statistics;
        statistics.load();
        statistics.recordHand({ 5, 6, 4, 6 });
        EXPECT_FALSE(statistics.save());
        BestScores scores;
        EXPECT_EQ(scores.add(39, "Full"), -1);
        quiet.take();

        EXPECT_EQ(readWholeFile(std::string(settingsFolder) + "Sounds"), sounds);
        EXPECT_EQ(readWholeFile(std::string(settingsFolder) + "StatisticsHandsPlayed"), hands);
        EXPECT_EQ(readWholeFile(rankingPath), ranking);
        const std::string log = readWholeFile("log.txt");
        for (const char* said : { "the options could not be saved",
                 "the statistics could not be saved", "the best scores are not saved" })
            EXPECT_NE(log.find(said), std::string::npos) << said << " in\n" << log;
        EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    });
    const int status = childStatus(child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "a full disk needs a mount namespace and tmpfs (root)";
    EXPECT_EQ(status, 0);
}
