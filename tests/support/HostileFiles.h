// The hostile and damaged files that the game's own files are replaced with
// in the tests: links (to a file outside, to another user's file, to nothing,
// to /dev/zero), a FIFO, a directory, a 100 MB sparse file, binary bytes, an
// empty file and a cut one. Outside holds the files the links point to, so a
// test can show that nothing outside the game's files changed.
#pragma once

#include <string>
#include <vector>

enum class Hostile {
    LinkToFile,
    LinkToOthersFile,
    DanglingLink,
    Fifo,
    Directory,
    LinkToDevZero,
    Huge,
    Binary,
    Empty,
    Truncated,
};

struct HostileCase {
    const char* name;
    Hostile kind;
};

const std::vector<HostileCase>& hostileCases();

class HostileOutside {
public:
    // Makes the files the links point to in folder (which must exist).
    explicit HostileOutside(std::string folder);
    // Puts the hostile entry at path (whatever was there goes); truncated is
    // the content for Truncated. False (with why set) when this machine
    // cannot make it: another user's file needs root.
    bool make(Hostile kind, const std::string& path, const std::string& truncated,
        std::string& why) const;
    // True when every file outside is as it was made; what differs otherwise.
    bool unchanged(std::string& what) const;

private:
    std::string folder;
};

// Removes whatever is at path (a file, a link, a FIFO or a folder tree).
void removeAny(const std::string& path);
// Standard-output-free log check: the lines of "log.txt" in the working
// directory (empty when it is missing).
std::vector<std::string> logLines();
// True when the line is short and plain: at most maxLength bytes (a path, a
// reason and an excerpt of 40 bytes, each shown as \xNN at worst, fit in
// 320), every byte printable ASCII.
bool isShortPlainLine(const std::string& line, size_t maxLength = 200);
