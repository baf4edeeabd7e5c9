// BestScores: the ten best margins of won matches, kept in the ranking file
// of the folder "Velmarino" (RankingFile.h: Data/Velmarino/Score/Classifica.txt).
//
// A line that is not a ranking line (eight digits, a blank, the name) is not
// shown. Adding an entry goes through RankingFile::addScore, which sorts every
// line it read and keeps the ten greatest, so such a line stays in the file
// only while it sorts among the first ten (a line that begins with a letter
// sorts above every score; an empty one below). Such lines are logged once
// per object. A file that cannot be read as a ranking (a link, a FIFO, a
// directory, a file beyond 64 KiB), a folder that cannot be made, or a write
// that fails leaves the scores unsaved and the file as it is: nothing is
// added, one log line per file and run says why, and the game goes on.
// Names are written in UTF-8 and shown in Latin-1, the fonts' character set;
// a file of ASCII names reads unchanged.
#pragma once

#include "RankingFile.h"

#include <string>
#include <vector>

struct ScoreEntry {
    long margin = 0;
    // In Latin-1, as the program shows it; the file holds it in UTF-8.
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
    void logFailure();

    RankingFile file;
    bool badLinesLogged = false;
};

// Reads one ranking line (the name in UTF-8, given back in Latin-1); false
// for a line of another form.
bool parseScoreLine(const std::string& line, ScoreEntry& entry);
