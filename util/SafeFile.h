// Whole-or-absent file access for the files the game keeps (settings,
// statistics, the ranking, records appended line by line).
//
// Reading never follows a symbolic link, never opens anything but a regular
// file (a FIFO, a device or a directory is refused before it is opened, so
// nothing can block or stream forever) and never reads more than the limit
// the caller gives for its format: a larger file is damaged, not read.
//
// Writing replaces a file whole: the bytes go to a new file beside the target,
// are synced, and the new file is renamed over the old one, then the folder is
// synced; a crash or a full disk leaves the old file or the new one, never a
// mix or a cut. Only a regular file that belongs to this user and that the
// user may write is replaced; a link (which would be replaced, not written
// through), a directory, a device, another user's file or a read-only file is
// refused and left as it is.
//
// Appending adds one whole line and syncs its data before returning, for a
// record that grows by one line at a time.
//
// None of these log: each returns what happened, and a problem text for the
// caller's one log line.
#pragma once

#include <cstddef>
#include <string>

enum class FileRead {
    Read, // content holds the whole file
    Missing, // nothing of that name
    NotRegular, // a link, directory, FIFO, device or socket: not opened
    TooLarge, // a regular file beyond the limit: not read
    Unreadable, // open or read failed (permission, I/O)
};

// Reads the whole regular file at path into content (cleared otherwise) when
// it holds at most limit bytes.
FileRead readFileBounded(const std::string& path, size_t limit, std::string& content);
// A short text for a log line about an outcome other than Read, such as
// "is not a regular file" or "holds more than 4096 bytes".
std::string describeFileRead(FileRead outcome, size_t limit);

enum class FileWrite {
    Written,
    Refused, // the target is not a regular file of ours that we may write
    NotCreated, // no new file could be made beside the target
    Failed, // writing, syncing or renaming failed; the old file is unchanged
};

// Replaces the file at path with content (see above). A replaced file keeps
// its permission bits; a new one gets 0666 less the umask. problem is set to
// a short text when the result is not Written.
FileWrite writeFileAtomically(
    const std::string& path, const std::string& content, std::string& problem);

// Appends line and a line feed to the regular file at path (created when
// missing, never through a link), syncs the data, and on a short write cuts
// the file back to its old end so that no partial line stays. A kill in the
// middle of the write cannot be cut back: the kernel may stop a write at a
// page boundary, so a reader takes a last line without its line feed as never
// written. Text with line feeds inside it (several lines in one call) can be
// cut between them too: a record that needs a change of several lines kept
// whole must say where the change ends. Meant for one writer at a time (hold
// a FileLock when several processes may append).
bool appendLineDurably(const std::string& path, const std::string& line, std::string& problem);
// The same checks and the same cut-back for any bytes, without the sync: for
// the diagnostic log, whose lines need not survive a power loss.
FileWrite appendBytes(const std::string& path, const std::string& bytes, std::string& problem);
