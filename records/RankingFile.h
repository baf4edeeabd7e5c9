// The ranking: the ten best entries of a score list in the text file
// "Data/<folderName>/Score/Classifica.txt", one entry per line. A line is the
// score padded with "0" to eight digits (only the last eight digits of a longer
// number), one blank and the player's name. The lines are kept in descending
// byte order of the whole line, so the highest score comes first and equal
// scores are ordered by name, descending. Every operation reads or rewrites
// the whole file; nothing stays open. failed tells whether the last load or
// save found a folder missing that could not be made, or whether reading
// failed.
#pragma once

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
    // Loads, appends the entry for score and name, and saves. False when the
    // load failed (a write failure alone does not make it false).
    bool addScore(long score, const std::string& name);

    bool hasFailed() const { return failed; }
    const std::string& getFolderName() const { return folderName; }

    static constexpr size_t maxEntries = 10;

private:
    std::string folderName;
    bool failed = false;
};

// "Data/<folderName>/Score/", making the folders that are missing, or "" when
// one of them cannot be made.
std::string rankingFolder(const std::string& folderName);
// The ranking line for score and name: "00000042 Anna".
std::string rankingLine(long score, const std::string& name);

extern const char* const rankingFileName;
