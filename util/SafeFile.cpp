#include "SafeFile.h"

#include "Strings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string errorText(int error)
{
    return std::strerror(error);
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }

private:
    int fd;
};

// The folder part of path ("." for a bare name), for the new file and the
// folder sync.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* bytes, size_t count, int& error)
{
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            error = done < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

// A rename is durable only once the folder that holds the names is synced.
void syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Why an existing target may not be replaced, or "" when it may.
std::string refusal(const struct stat& target)
{
    if (S_ISLNK(target.st_mode))
        return "is a symbolic link";
    if (!S_ISREG(target.st_mode))
        return "is not a regular file";
    if (target.st_uid != ::geteuid())
        return "belongs to another user";
    if ((target.st_mode & S_IWUSR) == 0)
        return "is read-only";
    return "";
}

// The name the new file takes just before it is renamed over the target.
std::string temporaryName(const std::string& path)
{
    return path + ".tmp" + intToString(static_cast<long>(::getpid()));
}

// Gives the unnamed file (O_TMPFILE) the temporary name. A name left by a
// writer with the same process id that was killed is removed first.
bool nameUnnamedFile(int fd, const std::string& name, int& error)
{
    const std::string self = "/proc/self/fd/" + intToString(fd);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        error = errno;
        if (error != EEXIST)
            return false;
        ::unlink(name.c_str());
    }
    return false;
}

// Opens the new file: unnamed in the target's folder where the file system
// allows it (a writer killed meanwhile then leaves nothing behind), else
// under the temporary name, created exclusively and never through a link.
int openNewFile(const std::string& folder, const std::string& name, bool& named, int& error)
{
    named = false;
    // An unnamed file is named through /proc; without it the name is used
    // from the start.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    int fd = canName ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (fd >= 0)
        return fd;
    error = errno;
    if (canName
        && (error == ENOENT || error == ENOTDIR || error == EACCES || error == ENOSPC
            || error == EROFS || error == EDQUOT))
        return -1;
    named = true;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    fd = ::open(name.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(name.c_str());
        fd = ::open(name.c_str(), flags, 0666);
    }
    if (fd < 0)
        error = errno;
    return fd;
}

} // namespace

FileRead readFileBounded(const std::string& path, size_t limit, std::string& content)
{
    content.clear();
    // Looked at before opening: opening a FIFO or a device can block or have
    // effects of its own.
    struct stat before { };
    if (::lstat(path.c_str(), &before) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    if (!S_ISREG(before.st_mode))
        return FileRead::NotRegular;
    if (static_cast<unsigned long long>(before.st_size) > limit)
        return FileRead::TooLarge;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ELOOP)
            return FileRead::NotRegular;
        return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    }
    // The name may have been replaced between the look and the open.
    struct stat opened { };
    if (::fstat(fd.get(), &opened) != 0)
        return FileRead::Unreadable;
    if (!S_ISREG(opened.st_mode))
        return FileRead::NotRegular;
    // The size found, and one byte more: a file that grew meanwhile reads
    // on, up to one byte beyond the limit, which tells it is too large.
    const size_t expected = static_cast<size_t>(opened.st_size) < limit
        ? static_cast<size_t>(opened.st_size) : limit;
    std::string buffer(expected + 1, '\0');
    size_t got = 0;
    while (got <= limit) {
        if (got == buffer.size())
            buffer.resize(buffer.size() * 2 < limit + 1 ? buffer.size() * 2 : limit + 1);
        const ssize_t done = ::read(fd.get(), &buffer[got], buffer.size() - got);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return FileRead::Unreadable;
        if (done == 0)
            break;
        got += static_cast<size_t>(done);
    }
    if (got > limit)
        return FileRead::TooLarge;
    buffer.resize(got);
    content.swap(buffer);
    return FileRead::Read;
}

std::string describeFileRead(FileRead outcome, size_t limit)
{
    switch (outcome) {
    case FileRead::Read:
        return "was read";
    case FileRead::Missing:
        return "is missing";
    case FileRead::NotRegular:
        return "is not a regular file";
    case FileRead::TooLarge:
        return "holds more than " + intToString(static_cast<long>(limit)) + " bytes";
    case FileRead::Unreadable:
        return "cannot be read";
    }
    return "cannot be read";
}

FileWrite writeFileAtomically(
    const std::string& path, const std::string& content, std::string& problem)
{
    problem.clear();
    struct stat target { };
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    if (!exists && errno != ENOENT) {
        problem = errorText(errno);
        return FileWrite::NotCreated;
    }
    if (exists) {
        problem = refusal(target);
        if (!problem.empty())
            return FileWrite::Refused;
    }

    const std::string folder = folderOf(path);
    const std::string name = temporaryName(path);
    bool named = false;
    int error = 0;
    Descriptor fd(openNewFile(folder, name, named, error));
    if (!fd.valid()) {
        problem = errorText(error);
        return FileWrite::NotCreated;
    }
    bool done = writeAll(fd.get(), content.data(), content.size(), error);
    if (done && exists && ::fchmod(fd.get(), target.st_mode & 07777) != 0)
        error = errno, done = false;
    if (done && ::fsync(fd.get()) != 0)
        error = errno, done = false;
    if (done && !named) {
        named = nameUnnamedFile(fd.get(), name, error);
        done = named;
    }
    if (done && ::rename(name.c_str(), path.c_str()) != 0)
        error = errno, done = false;
    if (!done) {
        if (named)
            ::unlink(name.c_str());
        problem = errorText(error);
        return FileWrite::Failed;
    }
    syncFolder(folder);
    return FileWrite::Written;
}

namespace {

FileWrite appendTo(
    const std::string& path, const std::string& bytes, bool durable, std::string& problem)
{
    problem.clear();
    const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool created = false;
    int opened = ::open(path.c_str(), flags);
    if (opened < 0 && errno == ENOENT) {
        opened = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        created = opened >= 0;
    }
    if (opened < 0) {
        const int error = errno;
        problem = error == ELOOP ? "is a symbolic link" : errorText(error);
        // ENXIO: a FIFO without a reader; EISDIR: a directory.
        const bool refused = error == ELOOP || error == ENXIO || error == EISDIR;
        return refused ? FileWrite::Refused : FileWrite::NotCreated;
    }
    Descriptor fd(opened);
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0) {
        problem = errorText(errno);
        return FileWrite::NotCreated;
    }
    problem = refusal(status);
    if (!problem.empty())
        return FileWrite::Refused;
    int error = 0;
    bool done = writeAll(fd.get(), bytes.data(), bytes.size(), error);
    if (done && durable && ::fdatasync(fd.get()) != 0)
        error = errno, done = false;
    if (!done) {
        // A partial line would join the next one: the file goes back to the
        // end it had.
        if (::ftruncate(fd.get(), status.st_size) == 0)
            ::fdatasync(fd.get());
        problem = errorText(error);
        return FileWrite::Failed;
    }
    if (created && durable)
        syncFolder(folderOf(path));
    return FileWrite::Written;
}

} // namespace

bool appendLineDurably(const std::string& path, const std::string& line, std::string& problem)
{
    return appendTo(path, line + "\n", true, problem) == FileWrite::Written;
}

FileWrite appendBytes(const std::string& path, const std::string& bytes, std::string& problem)
{
    return appendTo(path, bytes, false, problem);
}
