#include "util/Process.h"
#include "ProcessTestSupport.h"
#include "util/InputWatch.h"
#include "util/Paths.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A beep while the last one still plays is dropped, not queued.
TEST(Process, BeepWhileOneStillPlaysIsDropped)
{
    FakeAplay aplay;
    aplay.makeFile("Data/beep.wav");
    for (int i = 0; i < 5; ++i)
        playBeep();
    EXPECT_TRUE(aplay.waitForCall("aplay Data/beep.wav\n"));
    EXPECT_EQ(liveChildCount(), 1);
    aplay.release();
    EXPECT_TRUE(reapUntilNoChildLeft());
    EXPECT_EQ(aplay.calls(), "aplay Data/beep.wav\n");
    playBeep(); // the last one has ended: this one plays
    EXPECT_TRUE(aplay.waitForCall("aplay Data/beep.wav\naplay Data/beep.wav\n"));
    EXPECT_TRUE(reapUntilNoChildLeft());
}

// Without "aplay" on PATH one line says that sounds are off, and no beep
// starts a child (which would only report the missing program).
TEST(Process, MissingAplayIsLoggedOnceAndBeepsStartNothing)
{
    TempDir dir;
    ScopedChdir inDir(dir.path());
    mkdir(dir.file("Data").c_str(), 0700);
    writeWholeFile(dir.file("Data/beep.wav"), "RIFF");
    mkdir(dir.file("empty").c_str(), 0700);
    EnvGuard path("PATH", dir.file("empty").c_str());
    StdoutCapture out;
    for (int i = 0; i < 3; ++i)
        playBeep();
    EXPECT_EQ(soundProgram(), "");
    EXPECT_EQ(out.take(), "aplay not found on the PATH: sounds are off.\n");
    EXPECT_TRUE(noChildLeft());
}

// A child leads a process group of its own; ending it ends what it started.
TEST(Process, EndChildEndsTheWholeProcessGroup)
{
    TempDir dir;
    std::string pidFile = dir.file("grandchild");
    int pid = startChild({ "/bin/sh", "-c", "sleep 600 & echo $! > '" + pidFile + "'; wait" });
    ASSERT_GT(pid, 0);
    int grandchild = 0;
    for (int i = 0; i < 500 && grandchild == 0; ++i) {
        usleep(10000);
        grandchild = std::atoi(readWholeFile(pidFile).c_str());
    }
    ASSERT_GT(grandchild, 0);
    EXPECT_EQ(getpgid(pid), pid);
    EXPECT_EQ(getpgid(grandchild), pid);
    endChild(pid);
    EXPECT_TRUE(reapUntilNoChildLeft());
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // Gone, or a zombie that nobody has collected yet.
        std::string stat = readWholeFile("/proc/" + std::to_string(grandchild) + "/stat");
        size_t close = stat.rfind(')');
        gone = close == std::string::npos || stat.compare(close, 4, ") Z ") == 0;
        if (!gone)
            usleep(10000);
    }
    EXPECT_TRUE(gone) << "the grandchild outlived the child's end";
}

namespace {

// The process exists and is not a zombie.
bool processRuns(int pid)
{
    std::string stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return close != std::string::npos && stat.compare(close, 4, ") Z ") != 0;
}

// A child whose shell and grandchild both ignore SIGTERM; the grandchild's id
// is written to pidFile.
int startStubbornChild(const std::string& pidFile, int& grandchild)
{
    int pid = startChild({ "/bin/sh", "-c",
        "trap '' TERM; sleep 600 & echo $! > '" + pidFile + "'; while :; do wait; done" });
    grandchild = 0;
    for (int i = 0; i < 500 && grandchild == 0; ++i) {
        usleep(10000);
        grandchild = std::atoi(readWholeFile(pidFile).c_str());
    }
    return pid;
}

bool gone(int pid)
{
    for (int i = 0; i < 300 && processRuns(pid); ++i)
        usleep(10000);
    return !processRuns(pid);
}

} // namespace

// A child that ignores SIGTERM gets SIGKILL after a short grace, the whole
// group with it: in the loop (a timeout after endChild) and at the end of the
// program (endAllChildren).
TEST(Process, ChildrenIgnoringSigtermAreKilledAfterTheGrace)
{
    TempDir dir;
    for (bool atExit : { false, true }) {
        int grandchild = 0;
        int pid = startStubbornChild(dir.file(atExit ? "exit" : "loop"), grandchild);
        ASSERT_GT(pid, 0);
        ASSERT_GT(grandchild, 0);
        if (atExit) {
            endAllChildren();
        } else {
            endChild(pid);
            usleep(100000);
            reapChildren();
            EXPECT_TRUE(processRuns(grandchild)) << "killed before the grace";
            for (int i = 0; i < 100 && processRuns(pid); ++i) {
                runInputWatchesOnce(20);
                reapChildren();
            }
        }
        EXPECT_TRUE(gone(pid));
        EXPECT_TRUE(gone(grandchild)) << (atExit ? "at exit" : "in the loop");
        EXPECT_TRUE(reapUntilNoChildLeft());
        EXPECT_EQ(liveChildCount(), 0);
    }
}

// A chatty child writes nothing to the game's standard output or error.
TEST(Process, ChildOutputGoesNowhere)
{
    StdoutCapture out;
    int pid = startChild({ "/bin/sh", "-c", "echo chatter; echo more >&2" });
    ASSERT_GT(pid, 0);
    waitForChild(pid);
    EXPECT_EQ(out.take(), "");
}
