// Best scores and statistics beside the play: the table notes each scored
// hand and each match played to its end or given up, shows the summary box
// at the end of a match, asks for a name when the margin enters the ten best
// and opens the Scores dialog. Nothing here changes the play.
#include "FormMain.h"
#include "NetworkTable.h"

#include "controls/TextBoxCustom.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"
#include "records/MatchSummary.h"
#include "util/Translation.h"

// A network match enters no best scores and no statistics.
void FormMain::noteForScores(const TableChange& change)
{
    if (network && network->isActive())
        return;
    if (change.handScored) {
        statistics.recordHand(change.handPoints);
        statistics.save();
    }
    if (!change.matchEnded)
        return;
    const MatchSummary summary = summariseMatch(game.matchTotals);
    statistics.recordMatch(summary.result, summary.margin);
    statistics.save();
    const bool best = summary.result == MatchResult::Won && bestScores.enters(summary.margin);
    pendingScore = best ? summary.margin : -1;
    if (options.showMatchSummary)
        showInfoBox(DialogId::MatchSummary, this, summaryText(summary), _("Match over"));
    else
        askForBestScore();
}

void FormMain::noteAbandonedMatch()
{
    if (network && network->isActive())
        return;
    statistics.recordAbandoned();
    statistics.save();
}

// The name prompt opens with the name entered last time in its box.
void FormMain::askForBestScore()
{
    if (pendingScore < 0)
        return;
    openPlayerNameDialog();
    nameDialog->setOnClose(nameClosedForwarder);
    if (TextBoxCustom* box = nameDialog->getNameBox())
        box->setCaption(options.lastPlayerName);
}

void FormMain::nameClosedForwarder(GUIElement* element)
{
    FormNamePlayer* dialog = dynamic_cast<FormNamePlayer*>(element);
    if (FormMain* table = dialog ? dynamic_cast<FormMain*>(dialog->getOwnerForm()) : nullptr)
        table->bestScoreNamed();
}

// An empty enteredPlayerName is the window manager's close: nothing is added.
void FormMain::bestScoreNamed()
{
    const int margin = pendingScore;
    pendingScore = -1;
    if (margin < 0 || enteredPlayerName.empty())
        return;
    options.lastPlayerName = enteredPlayerName;
    options.save();
    openScoresDialogMarking(bestScores.add(margin, enteredPlayerName));
}

void FormMain::openScoresDialog()
{
    openScoresDialogMarking(-1);
}

void FormMain::openScoresDialogMarking(int markedPlace)
{
    Form* owner = !isEnabled() && getModalChild() ? getModalChild() : this;
    FormScores& dialog = replaceDialog(scoresDialog, owner);
    std::vector<ScoreEntry> entries;
    bestScores.load(entries);
    dialog.setEntries(entries, markedPlace);
    dialog.setStatistics(statistics);
    dialog.setOnReset(resetForwarder, this);
    dialog.show();
}

void FormMain::resetForwarder(Form* target, FormScores* dialog)
{
    if (FormMain* table = dynamic_cast<FormMain*>(target)) {
        table->resetScores();
        std::vector<ScoreEntry> entries;
        table->bestScores.load(entries);
        dialog->setEntries(entries, -1);
        dialog->setStatistics(table->statistics);
    }
}

void FormMain::resetScores()
{
    bestScores.reset();
    statistics.reset();
    statistics.save();
}
