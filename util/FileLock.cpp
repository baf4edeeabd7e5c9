#include "FileLock.h"

#include "FileTroubleLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const int waitSteps = 200;
const long stepNanoseconds = 10 * 1000 * 1000;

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
    for (int step = 0; step < waitSteps; ++step) {
        if (::flock(opened, LOCK_EX | LOCK_NB) == 0) {
            fd = opened;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        const timespec pause { 0, stepNanoseconds };
        ::nanosleep(&pause, nullptr);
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
