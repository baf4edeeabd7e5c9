#include "Process.h"

#include "util/Paths.h"
#include "util/SoundSwitch.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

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

void startShellCommand(const std::string& command)
{
    int pid = forkChild();
    if (pid == 0) {
        runShellCommand(command);
        endChildProcess();
    }
    if (pid < 0)
        runShellCommand(command);
}

void playBeep()
{
    static const char* const beepFile = "Data/beep.wav";
    if (soundsOn() && fileExists(beepFile))
        startShellCommand(std::string("aplay ") + beepFile);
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
