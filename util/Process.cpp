#include "Process.h"

#include "util/DiagnosticLog.h"
#include "util/Paths.h"
#include "util/SoundSwitch.h"

#include <algorithm>
#include <cerrno>

#include <csignal>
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

// The children started by startChild, by process id, which is also the id of
// the child's own process group, until they are collected.
std::vector<int> liveChildren;

void forgetChild(int pid)
{
    liveChildren.erase(
        std::remove(liveChildren.begin(), liveChildren.end(), pid), liveChildren.end());
}

bool isLiveChild(int pid)
{
    return pid > 0
        && std::find(liveChildren.begin(), liveChildren.end(), pid) != liveChildren.end();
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
    int pid = forkChild();
    if (pid == 0) {
        setpgid(0, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return -1;
    // Both sides set the group, so it exists whichever runs first.
    setpgid(pid, pid);
    liveChildren.push_back(pid);
    return pid;
}

bool childRunning(int pid)
{
    if (!isLiveChild(pid))
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0)
        return true;
    forgetChild(pid);
    if (childEndedHook)
        childEndedHook(pid);
    return false;
}

void endChild(int pid)
{
    if (childRunning(pid))
        kill(-pid, SIGTERM);
}

void waitForChild(int pid)
{
    if (!isLiveChild(pid))
        return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    forgetChild(pid);
    if (childEndedHook)
        childEndedHook(pid);
}

int liveChildCount()
{
    return static_cast<int>(liveChildren.size());
}

void endAllChildren()
{
    for (int pid : liveChildren)
        kill(-pid, SIGTERM);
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
    int status = 0;
    int pid;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        forgetChild(pid);
        if (childEndedHook)
            childEndedHook(pid);
    }
}

void setChildSignalWakeup(ChildSignalWakeup wakeup)
{
    childSignalWakeup = wakeup;
}

void setChildEndedHook(ChildEndedHook hook)
{
    childEndedHook = hook;
}
