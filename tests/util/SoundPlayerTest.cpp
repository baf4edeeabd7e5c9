#include "util/SoundPlayer.h"
#include "ProcessTestSupport.h"
#include "util/Paths.h"
#include "util/Process.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

// Waits until the child has ended, leaving it uncollected.
static void waitUntilEnded(int pid)
{
    siginfo_t info = {};
    waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
}

static bool endedBySigterm(int pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}

TEST(SoundPlayer, PlayStartsAplayInAChildAndReturnsAtOnce)
{
    FakeAplay aplay;
    aplay.makeFile("Data/applauso.wav");
    SoundPlayer player;
    EXPECT_FALSE(player.playing);
    player.play("Data/applauso.wav", false);
    EXPECT_TRUE(player.playing);
    EXPECT_GT(player.childPid, 0);
    EXPECT_TRUE(aplay.waitForCall("aplay Data/applauso.wav\n"));
    aplay.release();
    EXPECT_TRUE(reapUntilNoChildLeft());
}

TEST(SoundPlayer, MissingFileIsLoggedAndStartsNothing)
{
    FakeAplay aplay;
    SoundPlayer player;
    StdoutCapture out;
    player.play("Data/risata.wav", false);
    player.playAndWait("Data/risata.wav");
    EXPECT_EQ(out.take(), "Data/risata.wav non trovato.\nData/risata.wav non trovato.\n");
    EXPECT_EQ(
        readWholeFile("log.txt"), "Data/risata.wav non trovato.\nData/risata.wav non trovato.\n");
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(noChildLeft());
    EXPECT_EQ(aplay.calls(), "");
}

TEST(SoundPlayer, SecondPlayTerminatesTheFirstChild)
{
    FakeAplay aplay;
    aplay.makeFile("Data/a.wav");
    aplay.makeFile("Data/b.wav");
    SoundPlayer player;
    player.play("Data/a.wav", false);
    int first = player.childPid;
    player.play("Data/b.wav", false);
    EXPECT_NE(player.childPid, first);
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(endedBySigterm(first));
    EXPECT_TRUE(aplay.waitForCall("aplay Data/b.wav\n"));
    aplay.release();
    EXPECT_TRUE(reapUntilNoChildLeft());
}

TEST(SoundPlayer, StopAndDestructorTerminateARepeatingChild)
{
    FakeAplay aplay;
    aplay.makeFile("Data/a.wav");
    aplay.release();
    int pid = 0;
    {
        SoundPlayer player;
        player.play("Data/a.wav", true);
        pid = player.childPid;
        EXPECT_TRUE(aplay.waitForCall("aplay Data/a.wav\naplay Data/a.wav\n"));
        player.stop();
        EXPECT_FALSE(player.playing);
        EXPECT_EQ(player.childPid, 0);
        EXPECT_TRUE(endedBySigterm(pid));
        player.play("Data/a.wav", true);
        pid = player.childPid;
    }
    EXPECT_TRUE(endedBySigterm(pid));
    EXPECT_TRUE(reapUntilNoChildLeft());
}

TEST(SoundPlayer, ChildCollectedByTheReaperIsForgotten)
{
    FakeAplay aplay;
    aplay.makeFile("Data/a.wav");
    aplay.release();
    SoundPlayer player;
    player.play("Data/a.wav", false);
    EXPECT_TRUE(reapUntilNoChildLeft());
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.childPid, 0);
}

// Without the loop's reaper the player collects its ended child itself
// before it would signal it.
TEST(SoundPlayer, EndedChildIsCollectedNotSignalled)
{
    FakeAplay aplay;
    aplay.makeFile("Data/a.wav");
    aplay.release();
    SoundPlayer player;
    player.play("Data/a.wav", false);
    waitUntilEnded(player.childPid);
    player.stop();
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(noChildLeft());
}

TEST(SoundPlayer, PlayAndWaitReturnsWhenTheSoundHasEnded)
{
    FakeAplay aplay;
    aplay.makeFile("Data/a.wav");
    aplay.release();
    playSoundFile("Data/a.wav");
    EXPECT_EQ(aplay.calls(), "aplay Data/a.wav\n");
    EXPECT_TRUE(noChildLeft());
}
