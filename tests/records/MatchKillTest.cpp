// A killed program loses at most the change being written: a child plays
// matches with the real record, taking up what the last one left as the
// table does, and is killed (SIGKILL) at a random moment, 200 times over.
// After each kill the record must replay, by the rules, to the state the
// child had kept last or to the one it was writing; every match the children
// carried to its end (the last one played on unkilled) must replay whole
// from its record.
#include "records/MatchRecord.h"

#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "TestSupport.h"
#include "util/Random.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const int kills = 200;

long fileSize(const std::string& path)
{
    struct stat status { };
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

void report(int fd, char kind, const std::string& state)
{
    const std::string line = std::string(1, kind) + state + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(5);
}

// The child: takes up the record as the table does on YES, then plays on,
// reporting each state before its change is written (N) and once it is kept
// (K). A match played to its end leaves a copy of its record for the parent;
// with untilTheEnd the child then ends by itself.
[[noreturn]] void playUntilKilled(const std::string& path, unsigned seed, bool untilTheEnd = false)
{
    const int reports = open("reports.txt", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    seedRandom(seed);
    MatchRecord record(path);
    GameState game;
    GameState replayed;
    const MatchReplay replay = record.takeUp(replayed);
    if (replay.outcome == ReplayOutcome::Damaged)
        _exit(6);
    if (replay.outcome == ReplayOutcome::Resumable) {
        takeUpReplayedMatch(game, replayed);
        record.continueMatch(replay);
    }
    for (int changes = 0; changes < 1000000; ++changes) {
        const TableChange change = nextChange(game);
        report(reports, 'N', stateOf(game));
        record.note(change, game);
        // The record's size once kept leads the state.
        report(reports, 'K', std::to_string(fileSize(path)) + " " + stateOf(game));
        if (change.matchEnded) {
            const std::string copy = "ended-" + std::to_string(seed) + ".jsonl";
            writeWholeFile(copy + ".new", readWholeFile(path));
            rename((copy + ".new").c_str(), copy.c_str());
            record.discard();
            if (untilTheEnd)
                _exit(0);
        }
    }
    _exit(0);
}

struct Reports {
    std::string kept; // the last state kept, "" for none
    long keptSize = -1; // the record's size then, -1 for none
    std::string writing; // the state being written after it, "" for none
};

Reports lastReports()
{
    Reports last;
    const std::string text = readWholeFile("reports.txt");
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string state = text.substr(start + 1, end - start - 1);
        if (text[start] == 'K') {
            const size_t blank = state.find(' ');
            last.keptSize = std::stol(state.substr(0, blank));
            last.kept = state.substr(blank + 1);
            last.writing.clear();
        } else {
            last.writing = state;
        }
        start = end + 1;
    }
    return last;
}

bool matchRuns(const std::string& state)
{
    return state.find(" match") != std::string::npos;
}

TEST(MatchKill, AKillLosesAtMostTheChangeBeingWritten)
{
    TempDir dir;
    ScopedChdir into(dir.path());
    const std::string path = dir.file("Match.jsonl");
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delay(0, 50000);
    std::string before;
    long beforeSize = 0;
    int resumed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            playUntilKilled(path, static_cast<unsigned>(kill));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "kill " << kill << ": the child ended by itself, status " << WEXITSTATUS(status);
        const Reports last = lastReports();
        // What the player saw last: the last state kept by this child, else
        // the state the one before left.
        const std::string shown = last.kept.empty() ? before : last.kept;
        const long shownSize = last.kept.empty() ? beforeSize : last.keptSize;
        GameState game;
        const MatchReplay replay = replayMatch(readWholeFile(path), game);
        ASSERT_NE(replay.outcome, ReplayOutcome::Damaged)
            << "kill " << kill << ": line " << replay.badLine << ": " << replay.problem;
        if (replay.outcome == ReplayOutcome::Resumable) {
            const std::string state = stateOf(game);
            // A kill may also cut the lines of one change between them: the
            // record then holds part of the change being written.
            const bool partOfTheChange
                = !last.writing.empty() && static_cast<long>(replay.wholeLength) > shownSize;
            ASSERT_TRUE(state == shown || state == last.writing || partOfTheChange)
                << "kill " << kill << ": the record is not the table left\nrecord  " << state
                << "\nshown   " << shown << "\nwriting " << last.writing;
            before = state;
            beforeSize = static_cast<long>(replay.wholeLength);
            ++resumed;
        } else {
            // No match to take up: none ran, or the change being written
            // ended it.
            ASSERT_TRUE(!matchRuns(shown) || (!last.writing.empty() && !matchRuns(last.writing)))
                << "kill " << kill << ": a running match was lost";
            before.clear();
            beforeSize = 0;
        }
    }
    EXPECT_GT(resumed, kills / 2);
    // The last match left is played on to its end.
    const pid_t last = fork();
    ASSERT_GE(last, 0);
    if (last == 0)
        playUntilKilled(path, kills, true);
    int status = 0;
    waitpid(last, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int ended = 0;
    for (int kill = 0; kill <= kills; ++kill) {
        const std::string copy = "ended-" + std::to_string(kill) + ".jsonl";
        if (access(copy.c_str(), F_OK) != 0)
            continue;
        GameState game;
        const MatchReplay replay = replayMatch(readWholeFile(copy), game);
        EXPECT_EQ(replay.outcome, ReplayOutcome::Ended)
            << copy << ": line " << replay.badLine << ": " << replay.problem;
        ++ended;
    }
    EXPECT_GT(ended, 0);
}

} // namespace
