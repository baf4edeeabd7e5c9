/*
 * Puts a shell script named aplay first on PATH, which records each call in calls.txt and then
 * polls until the file hold is gone, so tests decide how long a child runs. The functions at the
 * end ask the system for children and collect them through reapChildren.
 */
#include "ProcessTestSupport.h"

#include "util/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

static std::string pathWithBin(const TempDir& dir)
{
    const char* old = std::getenv("PATH");
    return dir.file("bin") + ":" + (old ? old : "/usr/bin:/bin");
}

// chdir and path are built from dir, so dir has to stay declared before them.
FakeAplay::FakeAplay()
    : chdir(dir.path())
    , path("PATH", pathWithBin(dir).c_str())
{
    mkdir(dir.file("bin").c_str(), 0700);
    mkdir(dir.file("Data").c_str(), 0700);
    std::string script = "#!/bin/sh\n"
                         "echo \"aplay $*\" >> '"
        + dir.file("calls.txt")
        + "'\n"
          "while [ -e '"
        + dir.file("hold") + "' ]; do sleep 0.01; done\n";
    writeWholeFile(dir.file("bin/aplay"), script);
    chmod(dir.file("bin/aplay").c_str(), 0700);
    // Must exist before the first call, or the script would end at once.
    writeWholeFile(dir.file("hold"), "");
}

// Removing the folder removes the hold file as well, so scripts still waiting
// below a signalled child end with the test.
FakeAplay::~FakeAplay() = default;

void FakeAplay::release()
{
    std::remove(dir.file("hold").c_str());
}

void FakeAplay::makeFile(const std::string& name)
{
    writeWholeFile(dir.file(name), "RIFF");
}

std::string FakeAplay::calls() const
{
    return readWholeFile(dir.file("calls.txt"));
}

bool FakeAplay::waitForCall(const std::string& text) const
{
    for (int i = 0; i < 1000; ++i) {
        if (calls().find(text) != std::string::npos)
            return true;
        usleep(10000);
    }
    return false;
}

bool noChildLeft()
{
    siginfo_t info = {};
    // WNOWAIT leaves an ended child for reapChildren to collect. Success means a child exists,
    // even when none has ended, so only ECHILD counts as none.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

bool reapUntilNoChildLeft()
{
    for (int i = 0; i < 1000; ++i) {
        reapChildren();
        if (noChildLeft())
            return true;
        usleep(10000);
    }
    return false;
}
