// MatchRecord: the running match kept on disk, event by event, so that no way
// of ending the program (EXIT, the window manager's close, a signal, a kill,
// a lost X server, a power cut) loses more than the event being written.
//
// The table hands every change to note() before it shows it: the change's
// events are appended to the record as whole lines and synced to the disk
// (fdatasync) before note() returns, so what the player saw is what is kept.
// A change that starts a match replaces any earlier record. A match that ends
// or is abandoned removes its record (discard).
//
// At the next start takeUp() reads and replays the record (MatchReplay). A
// damaged record is logged in one line and renamed aside to the same name
// with ".bad" (replacing an older one); a record of an ended match, or one
// without a whole event, is removed.
//
// When the record cannot be written (a full disk, a read-only folder), one
// line is logged, what was written of this match is removed, and the match
// plays on unrecorded; the next match tries again.
#pragma once

#include <string>

#include "MatchRecordWriter.h"
#include "MatchReplay.h"
#include "rules/GameState.h"

class MatchRecord {
public:
    explicit MatchRecord(const std::string& path);

    // The record of the table: "Match.jsonl" in the settings store's folder.
    static std::string tablePath();

    void note(const TableChange& change, const GameState& game);
    void discard();

    // Replays the record left by an earlier run into replayed, a fresh
    // state. Only Resumable leaves the file in place, for continueMatch or
    // discard.
    MatchReplay takeUp(GameState& replayed);
    // The match of replay goes on: new events follow its last whole one (a
    // line cut short is cut off the file first).
    void continueMatch(const MatchReplay& replay);

    // False once this match's record could not be written.
    bool isKept() const { return kept; }
    const std::string& getPath() const { return path; }

private:
    void failed(const std::string& problem);
    void setAside(const std::string& what);

    std::string path;
    MatchRecordWriter writer;
    // A match is being recorded (from its start or from continueMatch).
    bool recording = false;
    bool kept = true;
    std::string lines;
    // The whole lines of a record whose last line was cut short.
    std::string wholeText;
};
