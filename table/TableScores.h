// TableScores: best scores and statistics beside the play. The table tells
// it each shown change and each match given up; it notes each scored hand and
// each match played to its end, shows the summary box at the end of a match
// (the table's dialogResult then calls askForBestScore), asks for a name when
// the margin enters the ten best and opens the Scores dialog with the entry
// just added marked. Nothing here changes the play.
//
// The name dialog is the table's (its slot is handed in); the handlers that
// bring the name dialog's close and the Scores dialog's reset back here are
// the table's routes, installed with setRoutes.
#pragma once

#include "records/BestScores.h"
#include "records/GameOptions.h"
#include "records/MatchStatistics.h"
#include "rules/GameState.h"
#include "toolkit/GUIElement.h"

#include <memory>

class Form;
class FormNamePlayer;
class FormScores;
using ScoresResetHandler = void (*)(Form* target, FormScores* dialog);

class TableScores {
public:
    TableScores(Form& table, GameOptions& options, std::unique_ptr<FormNamePlayer>& nameDialog);
    ~TableScores();
    void setRoutes(NotifyHandler nameClosed, ScoresResetHandler reset);

    // Reads the statistics of the runs before.
    void load();
    void note(const TableChange& change, const GameState& game);
    void noteAbandonedMatch();
    // The name prompt, when a margin waits for a name.
    void askForBestScore();
    // The name dialog closed: the margin enters the best scores under the
    // name entered, unless the dialog was closed without one.
    void bestScoreNamed();
    // The Scores dialog over the table, or over the dialog open over it.
    void openDialog(int markedPlace = -1);
    // The dialog's Reset: every best score and count cleared, shown again.
    void resetFrom(FormScores& dialog);

    MatchStatistics& getStatistics() { return statistics; }
    FormScores* getDialog() const { return dialog.get(); }

private:
    Form& table;
    GameOptions& options;
    std::unique_ptr<FormNamePlayer>& nameDialog;
    NotifyHandler nameClosed = nullptr;
    ScoresResetHandler reset = nullptr;
    MatchStatistics statistics;
    BestScores bestScores;
    std::unique_ptr<FormScores> dialog;
    // The margin waiting for the player's name; -1 for none.
    int pendingScore = -1;
};
