#include "util/Process.h"
#include "ProcessTestSupport.h"
#include "util/Paths.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

TEST(Process, ShellStatusIsReportedAsTrueOnFailure)
{
    EXPECT_FALSE(runShellCommand("true"));
    EXPECT_TRUE(runShellCommand("false"));
    EXPECT_TRUE(runShellCommand("exit 3"));
    EXPECT_TRUE(runShellCommand("no-such-program-velmarino 2>/dev/null"));
}

TEST(Process, RunProgramJoinsProgramAndArgumentsWithOneBlank)
{
    FakeAplay aplay;
    aplay.release();
    EXPECT_FALSE(runProgram("aplay", "Data/x.wav"));
    EXPECT_EQ(aplay.calls(), "aplay Data/x.wav\n");
}

// The child blocks in the fake program until release, so the parent can only
// get past playBeep if it did not wait for the child.
TEST(Process, BeepRunsAplayInAChildAndReturnsAtOnce)
{
    FakeAplay aplay;
    aplay.makeFile("Data/beep.wav");
    playBeep();
    EXPECT_TRUE(aplay.waitForCall("aplay Data/beep.wav\n"));
    EXPECT_FALSE(noChildLeft());
    aplay.release();
    EXPECT_TRUE(reapUntilNoChildLeft());
    EXPECT_EQ(aplay.calls(), "aplay Data/beep.wav\n");
}

TEST(Process, MissingBeepFileIsSilent)
{
    FakeAplay aplay;
    aplay.release();
    StdoutCapture out;
    playBeep();
    EXPECT_EQ(out.take(), "");
    EXPECT_TRUE(noChildLeft());
    EXPECT_EQ(aplay.calls(), "");
    EXPECT_FALSE(fileExists("log.txt"));
}

// A child that ended with exit would flush its copy of the parent's buffered
// output a second time.
TEST(Process, ChildEndsWithoutFlushingTheParentsBuffers)
{
    FakeAplay aplay;
    aplay.makeFile("Data/beep.wav");
    aplay.release();
    StdoutCapture out;
    std::fputs("buffered", stdout);
    playBeep();
    startShellCommand("true");
    EXPECT_TRUE(reapUntilNoChildLeft());
    std::fflush(stdout);
    EXPECT_EQ(out.take(), "buffered");
}

TEST(Process, EveryEndedChildIsCollected)
{
    FakeAplay aplay;
    aplay.makeFile("Data/beep.wav");
    for (int i = 0; i < 5; ++i)
        playBeep();
    startShellCommand("true");
    aplay.release();
    EXPECT_TRUE(reapUntilNoChildLeft());
}

TEST(Process, ReaperReportsEveryCollectedChild)
{
    static int reported = 0;
    setChildEndedHook([](int) { ++reported; });
    startShellCommand("true");
    startShellCommand("true");
    EXPECT_TRUE(reapUntilNoChildLeft());
    EXPECT_EQ(reported, 2);
    setChildEndedHook(nullptr);
}

static volatile sig_atomic_t woken = 0;

TEST(Process, EndOfAChildWakesTheWaitingLoop)
{
    setChildSignalWakeup([] { woken = 1; });
    startShellCommand("true");
    EXPECT_TRUE(reapUntilNoChildLeft());
    EXPECT_EQ(woken, 1);
    setChildSignalWakeup(nullptr);
}
