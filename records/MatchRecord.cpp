#include "MatchRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/DiagnosticLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

namespace {

// Stand-ins for the file layer's durable writes, bounded read and folder
// sync.
std::string errorText(int error)
{
    return std::strerror(error);
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeAll(int fd, const std::string& bytes, int& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool appendDurably(const std::string& path, const std::string& bytes, std::string& problem)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        problem = errorText(errno);
        return false;
    }
    struct stat status { };
    int error = 0;
    bool done = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!done)
        error = EINVAL;
    done = done && writeAll(fd, bytes, error);
    if (done && ::fdatasync(fd) != 0) {
        error = errno;
        done = false;
    }
    if (!done && S_ISREG(status.st_mode) && ::ftruncate(fd, status.st_size) == 0)
        ::fdatasync(fd);
    ::close(fd);
    if (!done)
        problem = errorText(error);
    return done;
}

bool replaceDurably(const std::string& path, const std::string& bytes, std::string& problem)
{
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(
        temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = errorText(errno);
        return false;
    }
    int error = 0;
    bool done = writeAll(fd, bytes, error);
    if (done && ::fsync(fd) != 0) {
        error = errno;
        done = false;
    }
    ::close(fd);
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        done = false;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        problem = errorText(error);
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

enum class Read { Whole, Missing, Refused };

Read readBounded(const std::string& path, size_t limit, std::string& content, std::string& problem)
{
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Read::Missing;
        problem = errno == ELOOP ? "is a symbolic link" : errorText(errno);
        return Read::Refused;
    }
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        problem = "is not a regular file";
        return Read::Refused;
    }
    if (static_cast<unsigned long long>(status.st_size) > limit) {
        ::close(fd);
        problem = "is larger than a match can be";
        return Read::Refused;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                problem = errorText(errno);
            break;
        }
        content.append(buffer, static_cast<size_t>(got));
        if (content.size() > limit) {
            problem = "is larger than a match can be";
            break;
        }
    }
    ::close(fd);
    return problem.empty() ? Read::Whole : Read::Refused;
}

} // namespace

MatchRecord::MatchRecord(const std::string& path)
    : path(path)
{
}

std::string MatchRecord::tablePath()
{
    return settingsPath("Velmarino", "Velmarino", "Match.jsonl");
}

void MatchRecord::note(const TableChange& change, const GameState& game)
{
    if (change.matchStarted) {
        recording = true;
        kept = true;
    }
    if (!recording || !kept)
        return;
    lines.clear();
    writer.appendChange(lines, change, game);
    if (lines.empty())
        return;
    std::string problem;
    const bool written = change.matchStarted ? replaceDurably(path, lines, problem)
                                             : appendDurably(path, lines, problem);
    if (!written)
        failed(problem);
}

void MatchRecord::failed(const std::string& problem)
{
    kept = false;
    writeLog("WARNING the match cannot be kept for next time (" + path + ": " + problem
        + "); it plays on");
    // What was written of it would replay to an earlier point of the match.
    ::unlink(path.c_str());
}

void MatchRecord::discard()
{
    recording = false;
    if (::unlink(path.c_str()) == 0)
        syncFolder(folderOf(path));
}

MatchReplay MatchRecord::takeUp(GameState& replayed)
{
    recording = false;
    MatchReplay replay;
    std::string text;
    std::string problem;
    const Read read = readBounded(path, maximumRecordSize, text, problem);
    if (read == Read::Missing)
        return replay;
    if (read == Read::Refused) {
        replay.outcome = ReplayOutcome::Damaged;
        setAside(problem);
        return replay;
    }
    replay = replayMatch(text, replayed);
    if (replay.outcome == ReplayOutcome::Damaged) {
        setAside("line " + intToString(replay.badLine) + ": " + replay.problem);
    } else if (replay.outcome != ReplayOutcome::Resumable) {
        discard();
    } else if (replay.lastLineCut) {
        wholeText = text.substr(0, replay.wholeLength);
        writeLog("The last line of the unfinished match was cut short; the match stands at the "
                 "event before it");
    }
    return replay;
}

void MatchRecord::continueMatch(const MatchReplay& replay)
{
    writer.continueFrom(replay.match, replay.hand);
    recording = true;
    kept = true;
    std::string problem;
    if (replay.lastLineCut && !replaceDurably(path, wholeText, problem))
        failed(problem);
    wholeText.clear();
}

void MatchRecord::setAside(const std::string& what)
{
    const std::string aside = path + ".bad";
    const bool renamed = ::rename(path.c_str(), aside.c_str()) == 0;
    if (!renamed)
        ::unlink(path.c_str());
    syncFolder(folderOf(path));
    writeLog("WARNING the unfinished match cannot be taken up (" + path + " " + what + "); "
        + (renamed ? "it is kept as " + aside : std::string("it is removed"))
        + " and the table starts afresh");
}
