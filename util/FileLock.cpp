#include "FileLock.h"

#include "FileTroubleLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const int waitMilliseconds = 2000;

void interruptWait(int) { }

long long monotonicMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A blocking flock waits in the kernel's queue, so a process that locks again
// and again cannot starve this one as polling would; a one-shot timer whose
// signal (SIGRTMIN, caught without SA_RESTART) interrupts the wait bounds it.
bool lockWithinBound(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    static const bool handlerInstalled = [] {
        struct sigaction action = {};
        action.sa_handler = interruptWait;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGRTMIN, &action, nullptr) == 0;
    }();
    sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    timer_t timer {};
    if (!handlerInstalled || timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    const itimerspec once { { 0, 0 }, { waitMilliseconds / 1000, (waitMilliseconds % 1000) * 1000000L } };
    timer_settime(timer, 0, &once, nullptr);
    const long long deadline = monotonicMilliseconds() + waitMilliseconds;
    bool locked = false;
    while (!locked) {
        locked = flock(fd, LOCK_EX) == 0;
        // Another signal (the step timer's) may end the wait early too.
        if (!locked && (errno != EINTR || monotonicMilliseconds() >= deadline))
            break;
    }
    timer_delete(timer);
    return locked;
}

} // namespace

FileLock::FileLock(const std::string& path)
{
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int opened = ::open(path.c_str(), flags, 0666);
    if (opened < 0) {
        logFileTroubleOnce(path,
            std::string(errno == ELOOP ? "is a symbolic link" : std::strerror(errno))
                + "; changes are written without the lock");
        return;
    }
    struct stat status { };
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(opened);
        logFileTroubleOnce(path, "is not a regular file; changes are written without the lock");
        return;
    }
    if (lockWithinBound(opened)) {
        fd = opened;
        return;
    }
    ::close(opened);
    logFileTroubleOnce(path, "stays locked by another process; changes are written without it");
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (fd >= 0)
        ::close(fd);
}
