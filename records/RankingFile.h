// The ranking: the ten best entries of a score list in the text file
// "Data/<folderName>/Score/Classifica.txt", one entry per line. A line is the
// score padded with "0" to eight digits (only the last eight digits of a longer
// number), one blank and the player's name. The lines are kept in descending
// byte order of the whole line, so the highest score comes first and equal
// scores are ordered by name, descending. Every operation reads or rewrites
// the whole file; nothing stays open.
//
// The file is read only when it is a regular file (not through a link) of at
// most 64 KiB, and replaced whole (util/TextFile.h); addScore holds the
// records' lock (util/FileLock.h) from its read to its write, so two games in
// one folder add to what is on disk, not to what either read earlier. failed
// tells whether the last operation found a folder missing that could not be
// made, a file that is there but cannot be read as a ranking (a link, a FIFO,
// a directory, a file beyond the limit), or could not write; getProblem()
// then says which, for the caller's one log line. The file is left as it is.
#pragma once

#include "util/FileTroubleLog.h"

#include <string>
#include <vector>

class RankingFile {
public:
    explicit RankingFile(std::string folderName)
        : folderName(std::move(folderName))
    {
    }

    // The lines of the file in file order; empty when there is no file.
    std::vector<std::string> load();
    // Sorts the lines, keeps the first ten and rewrites the file. False when
    // the writing failed or a failure is left from an earlier load.
    bool save(std::vector<std::string> lines);
    // Under the lock: loads, appends the entry for score and name, and saves.
    // False when the load or the save failed.
    bool addScore(long score, const std::string& name);
    // Under the lock: empties the file (the one write that drops entries),
    // even one that could not be read as a ranking.
    bool clear();

    bool hasFailed() const { return failed; }
    // What failed and where, after a failure.
    const FileProblem& getProblem() const { return problem; }
    const std::string& getFolderName() const { return folderName; }

    static constexpr size_t maxEntries = 10;
    static constexpr size_t sizeLimit = 64 * 1024;

private:
    void fail(const std::string& path, const std::string& why);

    std::string folderName;
    bool failed = false;
    FileProblem problem;
};

// "Data/<folderName>/Score/", making the folders that are missing, or "" when
// one of them cannot be made.
std::string rankingFolder(const std::string& folderName);
// The ranking line for score and name: "00000042 Anna".
std::string rankingLine(long score, const std::string& name);

extern const char* const rankingFileName;
