// The player's options in the settings store: the defaults, a round trip of
// every choice, bad stored values, and a store that cannot be written.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/GameOptions.h"
#include "util/Paths.h"
#include "util/Settings.h"

#include <algorithm>
#include <string>

namespace {

// Each test starts in an empty working directory of its own.
class GameOptionsTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inDir { dir.path() };
};

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void expectDefaults(const GameOptions& options)
{
    EXPECT_TRUE(options.markPlayableCards);
    EXPECT_FALSE(options.sortMyCards);
    EXPECT_TRUE(options.confirmAbandon);
    EXPECT_FALSE(options.keepPlayerTrick);
    EXPECT_FALSE(options.pauseWhileDialogOpen);
    EXPECT_TRUE(options.sounds);
    EXPECT_TRUE(options.showMatchSummary);
    EXPECT_EQ(options.pauseTenths, 12);
    EXPECT_EQ(options.computerPlayer, ComputerPlayer::Classic);
    EXPECT_FALSE(options.expertOnTwoCores);
    EXPECT_EQ(options.lastPlayerName, "");
    EXPECT_EQ(options.windowSize, WindowSize());
}

TEST_F(GameOptionsTest, NothingStoredGivesTheDefaultsSilently)
{
    GameOptions options;
    options.sounds = false;
    StdoutCapture log;
    options.load();
    EXPECT_EQ(log.take(), "");
    expectDefaults(options);
    EXPECT_EQ(options.pauseTicks(), 41);
}

TEST_F(GameOptionsTest, PauseTicksFollowTheTenths)
{
    const struct {
        int tenths;
        int ticks;
    } cases[] = { { 6, 20 }, { 9, 30 }, { 12, 41 }, { 15, 51 }, { 18, 61 }, { 24, 82 } };
    for (const auto& c : cases) {
        GameOptions options;
        options.pauseTenths = c.tenths;
        EXPECT_EQ(options.pauseTicks(), c.ticks) << c.tenths;
    }
}

TEST_F(GameOptionsTest, EveryChoiceSurvivesARoundTrip)
{
    GameOptions chosen;
    chosen.markPlayableCards = false;
    chosen.sortMyCards = true;
    chosen.confirmAbandon = false;
    chosen.keepPlayerTrick = true;
    chosen.pauseWhileDialogOpen = true;
    chosen.sounds = false;
    chosen.showMatchSummary = false;
    chosen.pauseTenths = 21;
    chosen.computerPlayer = ComputerPlayer::Strong;
    chosen.expertOnTwoCores = true;
    chosen.lastPlayerName = "Marina";
    chosen.windowSize = { 1733, 1301 };
    ASSERT_TRUE(chosen.save());

    GameOptions read;
    read.load();
    EXPECT_FALSE(read.markPlayableCards);
    EXPECT_TRUE(read.sortMyCards);
    EXPECT_FALSE(read.confirmAbandon);
    EXPECT_TRUE(read.keepPlayerTrick);
    EXPECT_TRUE(read.pauseWhileDialogOpen);
    EXPECT_FALSE(read.sounds);
    EXPECT_FALSE(read.showMatchSummary);
    EXPECT_EQ(read.pauseTenths, 21);
    EXPECT_EQ(read.computerPlayer, ComputerPlayer::Strong);
    EXPECT_TRUE(read.expertOnTwoCores);
    EXPECT_EQ(read.lastPlayerName, "Marina");
    EXPECT_EQ(read.windowSize, (WindowSize { 1733, 1301 }));

    // The third level keeps its own word.
    chosen.computerPlayer = ComputerPlayer::Expert;
    ASSERT_TRUE(chosen.save());
    read.load();
    EXPECT_EQ(read.computerPlayer, ComputerPlayer::Expert);

    // Saving the defaults again brings the defaults back.
    ASSERT_TRUE(GameOptions().save());
    read.load();
    expectDefaults(read);
}

// A value that does not parse gives that option's default and one log line;
// the other options keep what was stored.
TEST_F(GameOptionsTest, AGarbageValueFallsBackToTheDefaultWithOneLogLine)
{
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        { "Sounds", "yes" },
        { "KeepPlayerTrick", "2" },
        { "PauseTenths", "13" },
        { "PauseTenths", "30" },
        { "PauseTenths", "12x" },
        { "ComputerPlayer", "clever" },
        { "WindowSize", "1600" },
        { "WindowSize", "1600x" },
        { "WindowSize", "x1200" },
        { "WindowSize", "1600x1200x" },
        { "WindowSize", "-800x600" },
        { "WindowSize", "199x600" },
        { "WindowSize", "800x16385" },
        { "WindowSize", " 800x600" },
    };
    for (const auto& c : cases) {
        GameOptions stored;
        stored.confirmAbandon = false;
        stored.keepPlayerTrick = true;
        stored.sounds = false;
        stored.pauseTenths = 18;
        stored.computerPlayer = ComputerPlayer::Strong;
        stored.windowSize = { 1000, 700 };
        ASSERT_TRUE(stored.save());
        ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", c.name, c.value));

        GameOptions read;
        StdoutCapture log;
        read.load();
        const std::string lines = log.take();
        EXPECT_EQ(lineCount(lines), 1) << c.name << " " << lines;
        EXPECT_NE(lines.find(c.name), std::string::npos) << lines;
        const std::string name = c.name;
        EXPECT_FALSE(read.confirmAbandon) << name;
        EXPECT_EQ(read.sounds, name == "Sounds") << name;
        EXPECT_EQ(read.keepPlayerTrick, name != "KeepPlayerTrick") << name;
        EXPECT_EQ(read.pauseTenths, name == "PauseTenths" ? 12 : 18) << name;
        EXPECT_EQ(read.computerPlayer,
            name == "ComputerPlayer" ? ComputerPlayer::Classic : ComputerPlayer::Strong)
            << name;
        EXPECT_EQ(read.windowSize, (name == "WindowSize" ? WindowSize() : WindowSize { 1000, 700 }))
            << c.value;
    }
}

TEST_F(GameOptionsTest, AnEmptyValueMeansTheDefault)
{
    GameOptions stored;
    stored.sounds = false;
    ASSERT_TRUE(stored.save());
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "Sounds", ""));
    GameOptions read;
    StdoutCapture log;
    read.load();
    EXPECT_EQ(log.take(), "");
    EXPECT_TRUE(read.sounds);
}

// The store cannot be written (a plain file stands where its folder would
// go, which stops root as well): save reports it with a log line and the
// choices stay as they were in memory.
TEST_F(GameOptionsTest, AnUnwritableStoreKeepsTheChoicesForTheRun)
{
    writeWholeFile(dir.file("Settings"), "not a folder");
    GameOptions chosen;
    chosen.sounds = false;
    chosen.pauseTenths = 6;
    StdoutCapture log;
    EXPECT_FALSE(chosen.save());
    const std::string lines = log.take();
    EXPECT_NE(lines.find("the options could not be saved"), std::string::npos) << lines;
    EXPECT_EQ(lineCount(lines), 1) << lines;
    EXPECT_FALSE(chosen.sounds);
    EXPECT_EQ(chosen.pauseTicks(), 20);

    GameOptions read;
    read.load();
    expectDefaults(read);
}

// What is written is what is read back, however often: a name with line
// feeds and carriage returns does not grow by a byte per save.
TEST_F(GameOptionsTest, AValueReadsBackAsItWasWrittenAtEverySave)
{
    GameOptions options;
    options.lastPlayerName = "Anna\nBea\r\nCarlo";
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(options.save());
        GameOptions read;
        read.load();
        EXPECT_EQ(read.lastPlayerName, "Anna\nBea\r\nCarlo") << round;
        options = read;
    }
    EXPECT_EQ(readWholeFile(dir.file("Settings/Velmarino/Velmarino/LastPlayerName")),
        "Anna\nBea\r\nCarlo\n");
}

// Two games in one folder: each writes only what its player changed, so the
// other's change stays.
TEST_F(GameOptionsTest, OnlyTheChangedChoiceIsWritten)
{
    GameOptions first, second;
    first.load();
    second.load();
    GameOptions before = first;
    first.sounds = false;
    ASSERT_TRUE(first.saveChanges(before));
    before = second;
    second.pauseTenths = 6;
    ASSERT_TRUE(second.saveChanges(before));
    EXPECT_FALSE(fileExists("Settings/Velmarino/Velmarino/MarkPlayableCards"));

    GameOptions read;
    read.load();
    EXPECT_FALSE(read.sounds);
    EXPECT_EQ(read.pauseTenths, 6);
}

} // namespace

namespace {

// The switches of the run have no key: a save leaves them out, and a load
// brings back their defaults whatever they were.
TEST_F(GameOptionsTest, TheSwitchesOfTheRunAreNeverStored)
{
    GameOptions chosen;
    chosen.lastTrickLook = false;
    chosen.keyboardPlay = false;
    chosen.questionKeys = false;
    ASSERT_TRUE(chosen.save());
    GameOptions read = chosen;
    read.load();
    EXPECT_TRUE(read.lastTrickLook);
    EXPECT_TRUE(read.keyboardPlay);
    EXPECT_TRUE(read.questionKeys);
}

} // namespace
