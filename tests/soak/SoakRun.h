// SoakRun: one soak run of the game, from its start to its confirmed exit.
// The steps (SoakRun_actions.cpp) act on the table as a player would; the
// checks (SoakRun.cpp) run after every step and stop the run at the first
// failure, which is printed with the step that led to it.
#pragma once

#include "ProcessWatch.h"
#include "TableDriver.h"

#include <cstdint>
#include <random>
#include <string>
#include <sys/types.h>
#include <vector>

struct SoakSettings {
    int seconds = 0;
    unsigned seed = 1;
    std::string figuresFile;
    // How far resident memory may grow over the last two thirds of the run.
    long memorySlackKb = 1024;
    std::vector<std::string> program;
};

// What the run counted and saw; printed at the end.
struct SoakFigures {
    int steps = 0;
    int clicks = 0;
    int keys = 0;
    int handsScored = 0;
    int matchesStarted = 0;
    int dialogsAnswered = 0;
    int repaintChecks = 0;
    long residentStartKb = 0;
    long residentThirdKb = 0;
    long residentEndKb = 0;
    long residentMaxKb = 0;
    int filesStart = 0;
    int filesEnd = 0;
    int filesMax = 0;
    int childrenMax = 0;
    int zombieStreakMax = 0;
    int exitStatus = -1;
    int64_t elapsedMs = 0;
};

class SoakRun {
public:
    explicit SoakRun(const SoakSettings& settings);
    // Runs the whole soak; true when every check passed.
    bool execute();

private:
    // Start and end (SoakRun.cpp).
    bool startProgram();
    bool waitForFirstPaint();
    bool playUntilDeadline(int64_t deadline);
    bool exitWithYes();
    void report(bool passed);
    bool fail(const std::string& why);

    // Checks after every step (SoakRun.cpp).
    bool checkStep(const char* step);
    bool checkRepaint();
    void noteFigures(const ProcessFigures& figures);

    // Steps (SoakRun_actions.cpp).
    bool openingSteps();
    bool randomStep();
    bool clickOnTable(int x, int y);
    bool clickCard();
    bool clickAnywhere();
    bool clickStart();
    bool clickContinue();
    bool infoAndEscape();
    bool exitAndNo();
    bool closeAndNo();
    bool answerExitBox(bool yes);
    void readTable();
    bool chance(double probability);
    int pick(int count);

    SoakSettings settings;
    SoakFigures figures;
    TableDriver driver;
    std::mt19937 random;
    pid_t pid = -1;
    Window table = 0;
    int64_t startMs = 0;
    int64_t deadlineMs = 0;
    int zombieStreak = 0;
    std::string lastStep;

    // What the last look at the table showed.
    uint64_t backHash = 0;
    bool faceUp[10] {};
    bool panelShown = false;
    bool allBacks = false;
    int64_t noFacesSinceMs = 0;
};
