// The record file of the running match: written change by change as the
// writer writes it, taken up after a cut line and continued cleanly, a
// damaged record set aside with one log line (the last one kept), and a
// full disk or a read-only folder costing one log line and nothing of the
// play.
#include "records/MatchRecord.h"

#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "TestSupport.h"
#include "records/MatchRecordWriter.h"
#include "util/Random.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class MatchRecordTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir into { dir.path() };
    const std::string path = dir.file("Match.jsonl");
};

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Plays changes into the record until count changes or the end of the match;
// returns what the writer alone writes for them.
std::string playInto(MatchRecord& record, GameState& game, int count)
{
    MatchRecordWriter writer;
    std::string written;
    for (int i = 0; i < count; ++i) {
        const TableChange change = nextChange(game);
        writer.appendChange(written, change, game);
        record.note(change, game);
        if (change.matchEnded)
            break;
    }
    return written;
}

TEST_F(MatchRecordTest, TheRecordIsTheWritersLinesAndAMatchGoesOnAfterACutLine)
{
    seedRandom(41);
    MatchRecord record(path);
    GameState game;
    const std::string written = playInto(record, game, 30);
    ASSERT_EQ(readWholeFile(path), written);
    const std::string left = stateOf(game);

    // A power cut in the middle of the next line.
    writeWholeFile(path, written + "{\"type\":\"pl");
    StdoutCapture log;
    MatchRecord restarted(path);
    GameState replayed;
    const MatchReplay replay = restarted.takeUp(replayed);
    EXPECT_EQ(countOf(log.take(), "\n"), 1u) << "one line says the last line was cut";
    ASSERT_EQ(replay.outcome, ReplayOutcome::Resumable);
    EXPECT_TRUE(replay.lastLineCut);
    EXPECT_EQ(stateOf(replayed), left);

    GameState resumed;
    takeUpReplayedMatch(resumed, replayed);
    restarted.continueMatch(replay);
    EXPECT_EQ(readWholeFile(path), written) << "the cut line is gone from the file";
    playInto(restarted, resumed, 100000);
    EXPECT_FALSE(resumed.matchInProgress);
    GameState whole;
    EXPECT_EQ(replayMatch(readWholeFile(path), whole).outcome, ReplayOutcome::Ended)
        << "the record of the resumed match replays to its end";
    restarted.discard();
    EXPECT_FALSE(exists(path));
}

TEST_F(MatchRecordTest, ADamagedRecordIsSetAsideWithOneLogLineTheLastOneKept)
{
    seedRandom(42);
    {
        MatchRecord record(path);
        GameState game;
        playInto(record, game, 12);
    }
    const std::string good = readWholeFile(path);
    for (const std::string& damaged : { good.substr(0, 40) + "X" + good.substr(41),
             good + "{\"type\":\"play\",\"seat\":1,\"card\":1}\n" }) {
        writeWholeFile(path, damaged);
        StdoutCapture log;
        MatchRecord record(path);
        GameState replayed;
        EXPECT_EQ(record.takeUp(replayed).outcome, ReplayOutcome::Damaged);
        const std::string logged = log.take();
        EXPECT_EQ(countOf(logged, "\n"), 1u) << logged;
        EXPECT_EQ(countOf(logged, "cannot be taken up"), 1u) << logged;
        EXPECT_FALSE(exists(path));
        EXPECT_EQ(readWholeFile(path + ".bad"), damaged);
    }
    // A link in its place is never read or written through.
    symlink("/etc/passwd", path.c_str());
    MatchRecord record(path);
    GameState replayed;
    EXPECT_EQ(record.takeUp(replayed).outcome, ReplayOutcome::Damaged);
    struct stat status { };
    EXPECT_EQ(lstat((path + ".bad").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(MatchRecordTest, ARecordOfAnEndedMatchOrWithoutAWholeEventIsRemoved)
{
    for (const std::string& text : { std::string(""), std::string("{\"type\":\"deal\",\"ma") }) {
        writeWholeFile(path, text);
        MatchRecord record(path);
        GameState replayed;
        EXPECT_EQ(record.takeUp(replayed).outcome, ReplayOutcome::Nothing);
        EXPECT_FALSE(exists(path));
    }
    seedRandom(43);
    std::string ended;
    {
        MatchRecord record(path);
        GameState game;
        ended = playInto(record, game, 100000);
    }
    MatchRecord record(path);
    GameState replayed;
    EXPECT_EQ(record.takeUp(replayed).outcome, ReplayOutcome::Ended);
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(path + ".bad"));
}

// Runs a whole match in a child that cannot keep its record (prepare makes
// it so) and returns what it logged; the child's exit status says whether
// the match was played to its end.
template <typename Prepare>
std::string matchThatCannotBeKept(const std::string& path, Prepare prepare)
{
    int output[2];
    if (pipe(output) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        close(output[0]);
        prepare();
        seedRandom(44);
        MatchRecord record(path);
        GameState game;
        playInto(record, game, 100000);
        _exit(!game.matchInProgress && game.matchTotals != std::array<int, 4> {} ? 0 : 3);
    }
    close(output[1]);
    std::string logged;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        logged.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the match was played to its end";
    return logged;
}

TEST_F(MatchRecordTest, AFullDiskCostsOneLogLineAndNothingOfThePlay)
{
    // The file may not grow past a few lines: its writes fail as on a full
    // disk.
    const std::string logged = matchThatCannotBeKept(path, [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 2000, 2000 };
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(countOf(logged, "\n"), 1u) << logged;
    EXPECT_EQ(countOf(logged, "cannot be kept"), 1u) << logged;
    EXPECT_FALSE(exists(path)) << "what was written of the match is removed";
}

TEST_F(MatchRecordTest, AReadOnlyFolderCostsOneLogLineAndNothingOfThePlay)
{
    // Permission bits do not stop root: as root the child plays as nobody.
    const std::string folder = dir.file("Settings");
    ASSERT_EQ(mkdir(folder.c_str(), 0555), 0);
    const std::string logged = matchThatCannotBeKept(folder + "/Match.jsonl", [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(4);
    });
    EXPECT_EQ(countOf(logged, "\n"), 1u) << logged;
    EXPECT_EQ(countOf(logged, "cannot be kept"), 1u) << logged;
    EXPECT_FALSE(exists(folder + "/Match.jsonl"));
}

} // namespace
