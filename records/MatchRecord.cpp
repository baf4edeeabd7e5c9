/*
 * Writes the running match to a file and brings it back at the next start. note passes each change
 * to the writer and puts the resulting lines on disk, as a new file when a match starts and by
 * appending afterwards. takeUp reads and replays the file; for a resumable match the caller then
 * goes on with continueMatch or discard. The flags recording and kept decide together whether note
 * writes, and continueMatch relies on the wholeText that takeUp left.
 */
#include "MatchRecord.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "util/DiagnosticLog.h"
#include "util/SafeFile.h"
#include "util/Settings.h"
#include "util/Strings.h"

namespace {

std::string folderOf(const std::string& path)
{
    // The slash stays in the result, so "/Match.jsonl" gives "/" and not an empty path.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A removal or a rename is on the disk once its folder is synced.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The lines without their last line end, which the durable append adds.
std::string withoutLastLineEnd(const std::string& lines)
{
    // Cuts one character without looking at it, so lines must end in a line end. The line ends
    // between several events stay.
    return lines.empty() ? lines : lines.substr(0, lines.size() - 1);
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
    // After a failed write the rest of the match is skipped, since its lines would lack their
    // beginning; the next matchStarted sets both flags again.
    if (!recording || !kept)
        return;
    lines.clear();
    writer.appendChange(lines, change, game);
    if (lines.empty())
        return;
    // A new match replaces whatever record was there, whole.
    std::string problem;
    const bool written = change.matchStarted
        ? writeFileAtomically(path, lines, problem) == FileWrite::Written
        : appendLineDurably(path, withoutLastLineEnd(lines), problem);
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
        syncFolder(path);
}

MatchReplay MatchRecord::takeUp(GameState& replayed)
{
    recording = false;
    MatchReplay replay;
    std::string text;
    const FileRead read = readFileBounded(path, maximumRecordSize, text);
    if (read == FileRead::Missing)
        return replay;
    if (read != FileRead::Read) {
        replay.outcome = ReplayOutcome::Damaged;
        setAside(describeFileRead(read, maximumRecordSize));
        return replay;
    }
    replay = replayMatch(text, replayed);
    if (replay.outcome == ReplayOutcome::Damaged) {
        setAside("line " + intToString(replay.badLine) + ": " + replay.problem);
    } else if (replay.outcome != ReplayOutcome::Resumable) {
        discard();
    } else if (replay.lastLineCut) {
        // The file itself is not changed yet; its whole part waits here for continueMatch to write
        // it back.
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
    // This has to come before the first append, or new events would follow the torn text. kept is
    // set before it so that failed can clear it again.
    if (replay.lastLineCut && writeFileAtomically(path, wholeText, problem) != FileWrite::Written)
        failed(problem);
    wholeText.clear();
}

void MatchRecord::setAside(const std::string& what)
{
    const std::string aside = path + ".bad";
    const bool renamed = ::rename(path.c_str(), aside.c_str()) == 0;
    // Removal is tried only when the rename failed, so at most one of the two flags is true.
    const bool removed = !renamed && ::unlink(path.c_str()) == 0;
    syncFolder(path);
    const std::string where = renamed ? "it is kept as " + aside
        : removed                     ? std::string("it is removed")
                                      : std::string("it is left where it is");
    writeLog("WARNING the unfinished match cannot be taken up (" + path + " " + what + "); " + where
        + " and the table starts afresh");
}
