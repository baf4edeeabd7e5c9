// A stand-in for "aplay" for the process and sound tests: a script first on
// PATH that appends "aplay <arguments>" to a file and then waits until the
// test releases it (or its folder goes), so a test can see a child while it
// runs.
#pragma once

#include "TestSupport.h"

#include <string>

class FakeAplay {
public:
    // Works in a fresh directory that becomes the working directory, with
    // the script in its "bin" folder first on PATH.
    FakeAplay();
    ~FakeAplay();
    FakeAplay(const FakeAplay&) = delete;
    FakeAplay& operator=(const FakeAplay&) = delete;
    // Lets every waiting and every later call of the script end at once.
    void release();
    // Creates an empty file relative to the working directory.
    void makeFile(const std::string& name);
    // The lines the script has written so far.
    std::string calls() const;
    // Waits (up to a hang guard of ten seconds) until calls() holds text.
    bool waitForCall(const std::string& text) const;

    TempDir dir;

private:
    ScopedChdir chdir;
    EnvGuard path;
};

// True when this process has no child at all, not even an uncollected one.
bool noChildLeft();
// Calls reapChildren until no child is left; false after the hang guard.
bool reapUntilNoChildLeft();
