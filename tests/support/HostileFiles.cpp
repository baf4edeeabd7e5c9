/*
 * Puts awkward file system entries where a program expects its own file, then checks that the
 * files around them were left alone. A HostileOutside first writes its two files into folder;
 * make() then replaces path with one kind of entry, its links to files aiming into that folder,
 * and after the code under test has run, unchanged() compares the contents with the same
 * constants. The log helpers judge what was written to log.txt meanwhile.
 */
#include "HostileFiles.h"

#include "TestSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const victimText = "root:x:0:0:a private file outside the game\n";
const char* const othersText = "another user's private file\n";
const uid_t otherUser = 65534; // nobody

// nftw stops at the first non-zero return, so one entry that cannot be removed ends the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

} // namespace

const std::vector<HostileCase>& hostileCases()
{
    static const std::vector<HostileCase> cases = {
        { "link to a file", Hostile::LinkToFile },
        { "link to another user's file", Hostile::LinkToOthersFile },
        { "dangling link", Hostile::DanglingLink },
        { "FIFO", Hostile::Fifo },
        { "directory", Hostile::Directory },
        { "link to /dev/zero", Hostile::LinkToDevZero },
        { "100 MB", Hostile::Huge },
        { "binary", Hostile::Binary },
        { "empty", Hostile::Empty },
        { "truncated", Hostile::Truncated },
    };
    return cases;
}

void removeAny(const std::string& path)
{
    struct stat status { };
    // lstat looks at the link itself, so a dangling link is still found and removed.
    if (lstat(path.c_str(), &status) != 0)
        return;
    // FTW_DEPTH visits contents before their folder, which must be empty to go; FTW_PHYS does not
    // follow links, so their targets survive.
    if (S_ISDIR(status.st_mode))
        nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    else
        unlink(path.c_str());
}

HostileOutside::HostileOutside(std::string folder)
    : folder(std::move(folder))
{
    // The member is spelled this->folder because the parameter of the same name has been moved
    // from.
    writeWholeFile(this->folder + "/victim.txt", victimText);
    chmod((this->folder + "/victim.txt").c_str(), 0600);
    writeWholeFile(this->folder + "/others.txt", othersText);
    chmod((this->folder + "/others.txt").c_str(), 0600);
    if (geteuid() == 0 && chown((this->folder + "/others.txt").c_str(), otherUser, otherUser) != 0)
        std::perror("chown");
}

bool HostileOutside::make(
    Hostile kind, const std::string& path, const std::string& truncated, std::string& why) const
{
    // symlink, mkfifo and mkdir fail on an existing path, and writing through a leftover link
    // would change its target.
    removeAny(path);
    switch (kind) {
    case Hostile::LinkToFile:
        return symlink((folder + "/victim.txt").c_str(), path.c_str()) == 0;
    case Hostile::LinkToOthersFile:
        if (geteuid() != 0) {
            why = "another user's file can only be made as root";
            return false;
        }
        return symlink((folder + "/others.txt").c_str(), path.c_str()) == 0;
    case Hostile::DanglingLink:
        return symlink((folder + "/nothing-here").c_str(), path.c_str()) == 0;
    case Hostile::Fifo:
        return mkfifo(path.c_str(), 0666) == 0;
    case Hostile::Directory:
        return mkdir(path.c_str(), 0777) == 0;
    case Hostile::LinkToDevZero:
        return symlink("/dev/zero", path.c_str()) == 0;
    case Hostile::Huge: {
        // Sparse: 100 MB long, nothing on the disk.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // ftruncate extends the new file to 104857600 bytes without writing data.
        const bool made = fd >= 0 && ftruncate(fd, 100L * 1024 * 1024) == 0;
        if (fd >= 0)
            close(fd);
        return made;
    }
    case Hostile::Binary: {
        std::string bytes;
        // 37 is odd, so the first 256 steps give each byte value once, NUL included: 11, 48, 85
        // and so on; the last 44 repeat the start.
        for (int i = 0; i < 300; ++i)
            bytes += static_cast<char>((i * 37 + 11) % 256);
        // Printed raw, these sequences would set a terminal's title and clear its screen;
        // isShortPlainLine refuses their control bytes.
        writeWholeFile(path, "\x1b]2;owned\x07\x1b[2J" + bytes);
        return true;
    }
    case Hostile::Empty:
        writeWholeFile(path, "");
        return true;
    case Hostile::Truncated:
        writeWholeFile(path, truncated);
        return true;
    }
    return false;
}

bool HostileOutside::unchanged(std::string& what) const
{
    struct Expected {
        const char* name;
        const char* text;
    };
    for (const Expected& file : { Expected { "victim.txt", victimText },
             Expected { "others.txt", othersText } }) {
        // readWholeFile returns an empty string for a missing file, so a deleted file counts as
        // changed too.
        if (readWholeFile(folder + "/" + file.name) != file.text) {
            what = std::string(file.name) + " changed";
            return false;
        }
    }
    // The target exists only if something wrote through the dangling link.
    if (access((folder + "/nothing-here").c_str(), F_OK) == 0) {
        what = "the dangling link's target was created";
        return false;
    }
    return true;
}

std::vector<std::string> logLines()
{
    std::vector<std::string> lines;
    std::string text = readWholeFile("log.txt");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // Keeps a last line without a newline, while a final newline adds no empty line: "a\nb\n"
        // gives "a" and "b".
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isShortPlainLine(const std::string& line, size_t maxLength)
{
    if (line.size() > maxLength)
        return false;
    // Accepts 0x20 to 0x7E, so tabs, escapes and UTF-8 bytes fail; an empty line passes.
    for (unsigned char byte : line)
        if (byte < 0x20 || byte >= 0x7F)
            return false;
    return true;
}
