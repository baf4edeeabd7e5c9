/*
 * Runs the game as a child process and judges it from its start to its exit. After the first
 * paint, execute chains the opening steps, the random steps and the confirmed exit, and stops at
 * the first that returns false. The checks sample the process, force a repaint and add to the
 * figures that report prints. pid ties these together: it is set by the spawn and returns to -1
 * once the process has been collected, which tells fail whether there is still a program to end.
 */
#include "SoakRun.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. Passing it to the spawn gives the game the same
// environment, including any DISPLAY.
extern char** environ;

namespace {

// Spots of the table that only the program's own paint colours and that show
// in every state of the game: the faces of the START and INFO buttons. (The
// seat labels, for one, are hidden at the end of a match.)
constexpr int startFaceX = 574, startFaceY = 164;
constexpr uint32_t startRed = 0xFF0000;
constexpr int infoFaceX = 574, infoFaceY = 197;
constexpr uint32_t infoCream = 0xFFFDE5;

} // namespace

// The settings are copied, and startProgram later points into that copy. The same seed gives the
// same sequence of random numbers.
SoakRun::SoakRun(const SoakSettings& soakSettings)
    : settings(soakSettings)
    , random(soakSettings.seed)
{
}

// A failure before the first paint returns without calling report, so no figures are printed for
// it.
bool SoakRun::execute()
{
    if (!driver.isOpen())
        return fail("no X display with the XTEST extension");
    if (!startProgram() || !waitForFirstPaint())
        return false;
    // The clock starts after the first paint, so a slow start costs no playing time; the opening
    // steps, however, count towards the deadline.
    startMs = nowMs();
    deadlineMs = startMs + int64_t(settings.seconds) * 1000;
    bool passed = openingSteps() && playUntilDeadline(deadlineMs) && exitWithYes();
    figures.elapsedMs = nowMs() - startMs;
    report(passed);
    return passed;
}

bool SoakRun::startProgram()
{
    // The spawn needs writable C strings in an array that ends with a null pointer.
    // settings.program must have at least one entry, since the first names the executable.
    std::vector<char*> arguments;
    for (std::string& argument : settings.program)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return fail("cannot start " + settings.program[0]);
    return true;
}

// Two limits of 15 s apply in turn, one for the window to appear and one for its painting.
bool SoakRun::waitForFirstPaint()
{
    int64_t until = nowMs() + 15000;
    while (!table && nowMs() < until) {
        table = driver.waitForWindow("Velmarino - ", true, 200);
        int status = 0;
        // Waiting for the window in short turns lets an early end be noticed without sitting out
        // the 15 s; WNOHANG keeps this check from blocking.
        if (!table && waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            // An end by signal is shown as 128 plus its number, so SIGSEGV, 11, reads as 139.
            return fail("the program ended before its window appeared, status "
                + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
        }
    }
    if (!table)
        return fail("the table window did not appear within 15 s");
    int64_t end = nowMs() + 15000;
    while (nowMs() < end) {
        if (driver.grab(table, 800, 600) && driver.pixel(startFaceX, startFaceY) == startRed
            && driver.pixel(infoFaceX, infoFaceY) == infoCream) {
            readTable();
            backHash = driver.regionHash(20, 469, 63, 101);
            // These are the baselines for the growth checks, read before the run's first click.
            ProcessFigures first = ProcessWatch(pid).read();
            figures.residentStartKb = first.residentKb;
            figures.filesStart = first.openFiles;
            return true;
        }
        sleepMs(50);
    }
    return fail("the table was not painted within 15 s");
}

bool SoakRun::playUntilDeadline(int64_t deadline)
{
    // In a run of 300 s the reading comes after the first random step that ends at 100 s or later,
    // so memory taken up while warming up does not count as growth.
    int64_t third = startMs + (deadline - startMs) / 3;
    // The time is checked only between steps, so a step under way may run past the deadline.
    while (nowMs() < deadline) {
        if (!randomStep())
            return false;
        if (!figures.residentThirdKb && nowMs() >= third)
            figures.residentThirdKb = ProcessWatch(pid).read().residentKb;
    }
    // The opening steps can use up the whole time; then no random step ran and the reading is
    // still 0.
    if (!figures.residentThirdKb)
        figures.residentThirdKb = figures.residentStartKb;
    ProcessFigures last = ProcessWatch(pid).read();
    figures.residentEndKb = last.residentKb;
    figures.filesEnd = last.openFiles;
    // Memory that still grows over the last two thirds, or files left open,
    // would pile up over a long session.
    if (figures.residentEndKb > figures.residentThirdKb + settings.memorySlackKb)
        return fail("resident memory grew from " + std::to_string(figures.residentThirdKb)
            + " kB to " + std::to_string(figures.residentEndKb) + " kB");
    // Two descriptors more than at the start are tolerated: from 10, an end at 12 passes and 13
    // fails.
    if (figures.filesEnd > figures.filesStart + 2)
        return fail("open file descriptors grew from " + std::to_string(figures.filesStart) + " to "
            + std::to_string(figures.filesEnd));
    return true;
}

bool SoakRun::exitWithYes()
{
    lastStep = "EXIT and YES";
    driver.click(table, 614, 230);
    ++figures.clicks;
    if (!answerExitBox(true))
        return false;
    int status = 0;
    // 200 polls, 50 ms apart, make up the 10 s.
    for (int waited = 0; waited < 10000; waited += 50) {
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            // The process is collected here, so pid is cleared before fail can try to signal it.
            pid = -1;
            figures.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return figures.exitStatus == 0
                ? true
                : fail("the program ended with status " + std::to_string(figures.exitStatus));
        }
        sleepMs(50);
    }
    return fail("the program did not end within 10 s of YES");
}

bool SoakRun::checkStep(const char* step)
{
    lastStep = step;
    ++figures.steps;
    ProcessFigures now = ProcessWatch(pid).read();
    if (!now.alive)
        return fail("the program has ended");
    noteFigures(now);
    // An ended child is a zombie until its parent collects it, so a single sighting is normal.
    // Five checks in a row with some zombie fail, and one check without any starts the count
    // again. The streak is not tied to one child: different zombies at successive checks add up as
    // well.
    zombieStreak = now.zombieChildren > 0 ? zombieStreak + 1 : 0;
    figures.zombieStreakMax = std::max(figures.zombieStreakMax, zombieStreak);
    if (zombieStreak >= 5)
        return fail("a child process stayed a zombie over five checks");
    return checkRepaint();
}

// These are peaks seen at the checks; a short rise between two checks goes unnoticed.
void SoakRun::noteFigures(const ProcessFigures& now)
{
    figures.residentMaxKb = std::max(figures.residentMaxKb, now.residentKb);
    figures.filesMax = std::max(figures.filesMax, now.openFiles);
    figures.childrenMax = std::max(figures.childrenMax, now.children);
}

// Covers the table and takes the cover away: the button faces come back only
// when the program answers the Expose with a repaint.
bool SoakRun::checkRepaint()
{
    ++figures.repaintChecks;
    driver.coverAndUncover(table);
    int64_t end = nowMs() + 3000;
    while (nowMs() < end) {
        sleepMs(10);
        if (driver.grab(table, 800, 600) && driver.pixel(startFaceX, startFaceY) == startRed
            && driver.pixel(infoFaceX, infoFaceY) == infoCream) {
            // Brings what the run knows of the table in line with the picture just grabbed, before
            // the next step is chosen.
            readTable();
            return true;
        }
    }
    return fail("the table did not repaint within 3 s of an Expose");
}

// The result is always false, so a caller can print the reason and stop in one return statement.
bool SoakRun::fail(const std::string& why)
{
    std::fprintf(stderr, "SOAK FAILED after step %d (%s): %s\n", figures.steps,
        lastStep.empty() ? "start" : lastStep.c_str(), why.c_str());
    // The guard matters, because kill with a pid of -1 would signal every process the user may
    // signal. The wait then blocks until the program has ended, so that it is not left as a
    // zombie.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    return false;
}

void SoakRun::report(bool passed)
{
    char text[1024];
    // Names and values pair up by position alone, so a new figure needs the same place in both
    // lists. Seconds are cut, not rounded: 59999 ms prints as 59.
    std::snprintf(text, sizeof text,
        "result=%s\nseconds=%lld\nsteps=%d\nclicks=%d\nkeys=%d\nhands_scored=%d\n"
        "matches_started=%d\ndialogs_answered=%d\nrepaint_checks=%d\nrss_start_kb=%ld\n"
        "rss_third_kb=%ld\nrss_end_kb=%ld\nrss_max_kb=%ld\nfds_start=%d\nfds_end=%d\n"
        "fds_max=%d\nchildren_max=%d\nzombie_streak_max=%d\nexit_status=%d\n",
        passed ? "pass" : "FAIL", (long long)(figures.elapsedMs / 1000), figures.steps,
        figures.clicks, figures.keys, figures.handsScored, figures.matchesStarted,
        figures.dialogsAnswered, figures.repaintChecks, figures.residentStartKb,
        figures.residentThirdKb, figures.residentEndKb, figures.residentMaxKb, figures.filesStart,
        figures.filesEnd, figures.filesMax, figures.childrenMax, figures.zombieStreakMax,
        figures.exitStatus);
    std::fputs(text, stdout);
    if (settings.figuresFile.empty())
        return;
    if (FILE* file = std::fopen(settings.figuresFile.c_str(), "w")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}
