#include "Process.h"

#include "util/DiagnosticLog.h"
#include "util/InputWatch.h"
#include "util/Paths.h"
#include "util/SoundSwitch.h"

#include <algorithm>
#include <cerrno>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

static volatile sig_atomic_t childEnded = 0;
static bool recorderInstalled = false;
static ChildEndedHook childEndedHook = nullptr;
static ChildSignalWakeup volatile childSignalWakeup = nullptr;

// Async-signal-safe: the handler only records and wakes the waiting loop;
// reapChildren does the work.
static void recordChildEnded(int)
{
    childEnded = 1;
    ChildSignalWakeup wakeup = childSignalWakeup;
    if (wakeup)
        wakeup();
}

static void installChildRecorder()
{
    if (recorderInstalled)
        return;
    struct sigaction action = {};
    action.sa_handler = recordChildEnded;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    recorderInstalled = true;
}

bool runShellCommand(const std::string& command)
{
    return std::system(command.c_str()) != 0;
}

bool runProgram(const std::string& program, const std::string& arguments)
{
    return runShellCommand(program + " " + arguments);
}

int forkChild()
{
    installChildRecorder();
    return fork();
}

void endChildProcess()
{
    _exit(0);
}

namespace {

// How long a child that was sent SIGTERM may take to end before its whole
// process group gets SIGKILL.
const int terminationGraceMilliseconds = 200;

// A child started by startChild, by process id, which is also the id of the
// child's own process group, until it is collected. ending: it was sent
// SIGTERM and gets SIGKILL when the grace is over.
struct LiveChild {
    int pid;
    bool ending;
};
std::vector<LiveChild> liveChildren;

LiveChild* findChild(int pid)
{
    for (LiveChild& child : liveChildren)
        if (child.pid == pid)
            return &child;
    return nullptr;
}

bool isLiveChild(int pid)
{
    return pid > 0 && findChild(pid) != nullptr;
}

void killEndingChild(void* data);

// A collected child is forgotten and reported. The process group of one that
// was told to end gets SIGKILL too: a program below the child that ignores
// SIGTERM would otherwise keep playing.
void childCollected(int pid)
{
    LiveChild* child = findChild(pid);
    const bool ending = child && child->ending;
    liveChildren.erase(
        std::remove_if(liveChildren.begin(), liveChildren.end(),
            [pid](const LiveChild& live) { return live.pid == pid; }),
        liveChildren.end());
    if (ending) {
        kill(-pid, SIGKILL);
        removeLoopTimeout(killEndingChild, reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
    }
    if (childEndedHook)
        childEndedHook(pid);
}

// True when the child has ended; it is left uncollected (a zombie), so its
// id, and with it the group's, cannot be given to another process yet.
bool hasEnded(int pid)
{
    siginfo_t info {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == pid;
}

// The grace of an ending child is over: the group gets SIGKILL while the
// child is still uncollected, so the id is still the child's.
void killEndingChild(void* data)
{
    const int pid = static_cast<int>(reinterpret_cast<intptr_t>(data));
    LiveChild* child = findChild(pid);
    if (child && child->ending)
        kill(-pid, SIGKILL);
}

int openNullDevice()
{
    return open("/dev/null", O_WRONLY | O_CLOEXEC);
}

// The PATH the sound program was last looked for on, and what was found.
std::string soundLookupPath;
std::string soundProgramFound;
bool soundLookedFor = false;

} // namespace

int startChild(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return -1;
    // Everything the child needs is made before the fork: between fork and
    // exec the child only joins its own process group.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child's output goes nowhere: a chatty sound program must not fill
    // the game's standard output or its terminal.
    const int nullDevice = openNullDevice();
    int pid = forkChild();
    if (pid == 0) {
        setpgid(0, 0);
        if (nullDevice >= 0) {
            dup2(nullDevice, STDOUT_FILENO);
            dup2(nullDevice, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (nullDevice >= 0)
        close(nullDevice);
    if (pid < 0)
        return -1;
    // Both sides set the group, so it exists whichever runs first.
    setpgid(pid, pid);
    liveChildren.push_back({ pid, false });
    return pid;
}

bool childRunning(int pid)
{
    if (!isLiveChild(pid))
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0)
        return true;
    childCollected(pid);
    return false;
}

void endChild(int pid)
{
    if (!childRunning(pid))
        return;
    kill(-pid, SIGTERM);
    findChild(pid)->ending = true;
    addLoopTimeout(terminationGraceMilliseconds, killEndingChild,
        reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
}

void waitForChild(int pid)
{
    if (!isLiveChild(pid))
        return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    childCollected(pid);
}

int liveChildCount()
{
    return static_cast<int>(liveChildren.size());
}

void endAllChildren()
{
    for (LiveChild& child : liveChildren) {
        kill(-child.pid, SIGTERM);
        child.ending = true;
    }
    // The program is ending: each child gets the grace, at most, to end on
    // SIGTERM; then every group gets SIGKILL, each child still uncollected
    // so that its id is its own, and is collected.
    const int stepMicroseconds = 5000;
    for (int waited = 0; waited < terminationGraceMilliseconds * 1000; waited += stepMicroseconds) {
        bool allEnded = true;
        for (const LiveChild& child : liveChildren)
            allEnded = allEnded && hasEnded(child.pid);
        if (allEnded)
            break;
        usleep(stepMicroseconds);
    }
    const std::vector<LiveChild> ending = liveChildren;
    for (const LiveChild& child : ending) {
        kill(-child.pid, SIGKILL);
        int status = 0;
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) { }
        childCollected(child.pid);
    }
}

std::string findOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

const std::string& soundProgram()
{
    const char* path = std::getenv("PATH");
    std::string current = path ? path : "";
    if (!soundLookedFor || current != soundLookupPath) {
        soundLookedFor = true;
        soundLookupPath = current;
        soundProgramFound = findOnPath("aplay");
        if (soundProgramFound.empty())
            writeLog("aplay not found on the PATH: sounds are off.");
    }
    return soundProgramFound;
}

void startShellCommand(const std::string& command)
{
    startChild({ "/bin/sh", "-c", command });
}

void playBeep()
{
    static const char* const beepFile = "Data/beep.wav";
    static int beepChild = 0;
    // One beep at a time: a beep while one still plays is dropped.
    if (!soundsOn() || !fileExists(beepFile) || childRunning(beepChild))
        return;
    const std::string& aplay = soundProgram();
    if (aplay.empty())
        return;
    beepChild = startChild({ aplay, beepFile });
}

void reapChildren()
{
    if (!childEnded)
        return;
    // Cleared before collecting, so a child ending during the loop sets it
    // again and is collected on the next call.
    childEnded = 0;
    // An ending child is looked at first, uncollected, so that its group
    // still has its id when it gets SIGKILL.
    const std::vector<LiveChild> children = liveChildren;
    for (const LiveChild& child : children)
        if (child.ending && hasEnded(child.pid))
            kill(-child.pid, SIGKILL);
    int status = 0;
    int pid;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0)
        childCollected(pid);
}

void setChildSignalWakeup(ChildSignalWakeup wakeup)
{
    childSignalWakeup = wakeup;
}

void setChildEndedHook(ChildEndedHook hook)
{
    childEndedHook = hook;
}
