// BestScores: the ten best margins of won matches, kept in the ranking file
// of the folder "Velmarino" (RankingFile.h: Data/Velmarino/Score/Classifica.txt).
//
// A line that is not a ranking line (eight digits, a blank, the name) is not
// shown but stays in the file: adding an entry goes through
// RankingFile::addScore, which keeps every line it read. Such lines are
// logged once per object. A file that cannot be read, or a folder that
// cannot be made, leaves the scores unsaved: nothing is added, one log line
// says so, and the game goes on.
#pragma once

#include "RankingFile.h"

#include <string>
#include <vector>

struct ScoreEntry {
    long margin = 0;
    std::string name;
};

class BestScores {
public:
    BestScores();

    // The entries of the file that can be read, best first (the file's own
    // order of whole lines). False when the file or its folder failed.
    bool load(std::vector<ScoreEntry>& entries);
    // Whether a won match with this margin enters the ten best: fewer than
    // ten lines in the file, or a margin above the tenth line's. False when
    // the file cannot be read.
    bool enters(long margin);
    // Adds the entry; its place (0 = best) among the entries loaded
    // afterwards, or -1 when it was not saved.
    int add(long margin, const std::string& name);
    // Empties the ranking file: the one write that may drop entries.
    bool reset();

private:
    std::vector<std::string> loadLines();
    void logFolderFailure();

    RankingFile file;
    bool badLinesLogged = false;
    bool folderFailureLogged = false;
};

// Reads one ranking line; false for a line of another form.
bool parseScoreLine(const std::string& line, ScoreEntry& entry);
