// FormScores: the "Scores" dialog. At the left the ten places of the best
// scores (place, name, margin), the entry just added marked in yellow; at the
// right the statistics of the player's play. "Reset" asks first and, on YES,
// calls the reset handler its holder installed (which empties the ranking,
// zeroes the statistics and hands the new values back); "Close", Return,
// Escape, Delete and the window manager's close request close the dialog.
//
// Use: construct over the owner (disabled at once), set the entries, the
// statistics and the reset handler, then show; the controls are built when
// the window is created and the setters refresh them afterwards. The holder
// deletes the dialog, and with it its controls.
#pragma once

#include "dialogs/DialogForm.h"
#include "dialogs/DialogReport.h"
#include "records/BestScores.h"
#include "records/MatchStatistics.h"

#include <array>
#include <string>
#include <vector>

class ButtonCustom;
class CellControl;
class FormScores;

constexpr int scoresPlaceCount = 10;
constexpr int statisticsRowCount = 9;

// Called after the player confirmed the reset; target is the form given
// with the handler.
using ScoresResetHandler = void (*)(Form* target, FormScores* dialog);

class FormScores : public DialogForm {
public:
    explicit FormScores(Form* owner);

    // The entries best first (only the first ten are shown); markedPlace is
    // the index of the entry to mark, -1 for none.
    void setEntries(const std::vector<ScoreEntry>& newEntries, int newMarkedPlace);
    void setStatistics(const MatchStatistics& newStatistics);
    void setOnReset(ScoresResetHandler handler, Form* target);

    int getMarkedPlace() const { return markedPlace; }
    CellControl* getPlaceCell(int place) const { return placeCells[place]; }
    CellControl* getNameCell(int place) const { return nameCells[place]; }
    CellControl* getMarginCell(int place) const { return marginCells[place]; }
    CellControl* getStatisticsLabel(int row) const { return statisticsLabels[row]; }
    CellControl* getStatisticsValue(int row) const { return statisticsValues[row]; }
    ButtonCustom* getResetButton() const { return resetButton; }
    ButtonCustom* getCloseButton() const { return closeButton; }

    // The answer to the reset question.
    void dialogResult(DialogId dialogId, DialogAnswer answer) override;

    // Operations added by the dialog, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    // Return, Escape and Delete close the dialog and are consumed (false),
    // unless the reset question is open over it.
    virtual bool filterKey(int character);
    // "Reset" asks, "Close" closes; nothing once the window is gone.
    virtual void buttonClicked(GUIElement* button);

private:
    void buildRanking();
    void buildStatistics();
    void showEntries();
    void showStatistics();

    // Every cell is one of the dialog's children, the headings too; the
    // dialog keeps a pointer to each, so that all of them stay reachable from
    // the dialog while it exists (also when Xlib ends the process on a lost
    // connection and the registry is already gone).
    CellControl* rankingHeading = nullptr;
    CellControl* statisticsHeading = nullptr;
    std::array<CellControl*, scoresPlaceCount> placeCells {};
    std::array<CellControl*, scoresPlaceCount> nameCells {};
    std::array<CellControl*, scoresPlaceCount> marginCells {};
    std::array<CellControl*, statisticsRowCount> statisticsLabels {};
    std::array<CellControl*, statisticsRowCount> statisticsValues {};
    ButtonCustom* resetButton = nullptr;
    ButtonCustom* closeButton = nullptr;
    std::vector<ScoreEntry> entries;
    int markedPlace = -1;
    MatchStatistics statistics;
    ScoresResetHandler onReset = nullptr;
    Form* resetTarget = nullptr;
};
