// Sounds on the table with an "aplay" that never ends by itself: a storm of
// refused cards leaves one beep playing, not one per click; CANCEL ends the
// match-end sound with everything it started; the program's end leaves no
// sound process behind.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "toolkit/EventLoop.h"
#include "util/Process.h"

#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class TableSoundTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        if (HasFatalFailure())
            return;
        // Replaces the recording "aplay" by one that records, notes its id
        // and then waits below itself for a long time, as a hanging sound
        // server would make it.
        std::string script = fakes->dir.file("bin/aplay");
        writeWholeFile(script,
            "#!/bin/sh\n"
            "echo \"aplay|$1\" >> '"
                + fakes->dir.file("calls.txt")
                + "'\n"
                  "echo $$ >> '"
                + fakes->dir.file("aplay.pids")
                + "'\n"
                  "sleep 600\n");
        chmod(script.c_str(), 0755);
    }
    void TearDown() override
    {
        endAllChildren();
        TableTest::TearDown();
    }

    std::vector<int> aplayPids() const
    {
        std::vector<int> pids;
        std::ifstream in(fakes->dir.file("aplay.pids"));
        for (int pid = 0; in >> pid;)
            pids.push_back(pid);
        return pids;
    }

    // A process that exists and is not a zombie.
    static bool running(int pid)
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return false;
        size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
    }

    int runningAplays() const
    {
        int count = 0;
        for (int pid : aplayPids())
            count += running(pid) ? 1 : 0;
        return count;
    }

    // Waits up to five seconds for the count of running fake programs.
    bool waitForRunningAplays(int count) const
    {
        for (int i = 0; i < 500; ++i) {
            if (runningAplays() == count)
                return true;
            usleep(10000);
        }
        return false;
    }
};

TEST_F(TableSoundTest, RefusedCardStormPlaysOneBeepAtATimeAndTheEndLeavesNone)
{
    int refused = -1;
    ASSERT_TRUE(reachRefusableTurn(refused));
    int most = 0;
    for (int click = 0; click < 300; ++click) {
        clickPlace(refused);
        if (click % 10 == 0) {
            most = std::max(most, runningAplays());
            EXPECT_LE(liveChildCount(), 2) << "after click " << click;
        }
    }
    most = std::max(most, runningAplays());
    EXPECT_LE(most, 1) << "one beep plays at a time";
    EXPECT_EQ(aplayCalls(), (std::vector<std::string> { "aplay|Data/beep.wav" }))
        << "a beep while one plays is dropped";
    std::vector<int> pids = aplayPids();
    ASSERT_EQ(pids.size(), 1u);
    // What the entry point does when the program ends.
    endAllChildren();
    EXPECT_TRUE(waitForRunningAplays(0)) << "the beep and its sleep ended with the program";
}

TEST_F(TableSoundTest, CancelEndsTheMatchEndSoundAndAllItStarted)
{
    GameState& game = table->getGame();
    clickElement(table, table->getStartButton());
    playOutHand();
    ASSERT_FALSE(game.handInProgress);
    game.matchTotals = { 51, 45, 40, 40 };
    clickElement(table, table->getContinueButton());
    ASSERT_EQ(table->getStartButton()->getCaption(), "START");
    ASSERT_TRUE(waitForRunningAplays(1)) << "the applause plays";
    dismissMatchEndDialogs();
    clickElement(table, table->getStartButton());
    ASSERT_EQ(table->getStartButton()->getCaption(), "CANCEL");
    clickElement(table, table->getStartButton());
    FormMsgBox* question = dynamic_cast<FormMsgBox*>(currentMessageBox);
    ASSERT_NE(question, nullptr) << "CANCEL asks before the match is abandoned";
    clickElement(question, question->getConfirmButton());
    EXPECT_TRUE(waitForRunningAplays(0)) << "CANCEL stopped the applause";
}

} // namespace
