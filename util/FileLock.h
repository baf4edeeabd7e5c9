// FileLock: an exclusive flock on a lock file, held for the life of the
// object, around a read-change-write of files that several games in one
// working directory share. The lock file is created when missing (never
// through a link; only a regular file is locked) and stays; its contents do
// not matter.
//
// The wait is bounded: a lock that another process holds for more than two
// seconds (a game stopped in a debugger) is not waited for longer. Then,
// or when the lock file cannot be made, the work goes on without the lock
// (each file is still replaced whole) and one line per lock file and run is
// logged.
#pragma once

#include <string>

class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
