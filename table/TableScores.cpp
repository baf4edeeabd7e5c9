/*
 * Records hands and matches in the statistics and leads a winning player to the best scores.
 * note() stores a qualifying margin in pendingScore, askForBestScore() opens the name prompt for
 * it, and bestScoreNamed() adds the entry and opens the Scores dialog. Between these steps
 * pendingScore is the only link, with -1 meaning that nothing waits.
 */
#include "TableScores.h"

#include "controls/TextBoxCustom.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"
#include "records/MatchSummary.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Form.h"
#include "util/Translation.h"

TableScores::TableScores(
    Form& table, GameOptions& options, std::unique_ptr<FormNamePlayer>& nameDialog)
    : table(table)
    , options(options)
    , nameDialog(nameDialog)
{
}

TableScores::~TableScores() = default;

void TableScores::setRoutes(NotifyHandler nameClosedHandler, ScoresResetHandler resetHandler)
{
    nameClosed = nameClosedHandler;
    reset = resetHandler;
}

void TableScores::load()
{
    statistics.load();
}

void TableScores::note(const TableChange& change, const GameState& game)
{
    // The hand is recorded before the test for the match's end, since one change can carry both.
    if (change.handScored) {
        statistics.recordHand(change.handPoints);
        statistics.save();
    }
    if (!change.matchEnded)
        return;
    const MatchSummary summary = summariseMatch(game.matchTotals);
    statistics.recordMatch(summary.result, summary.margin);
    statistics.save();
    // A match won by 12 that enters the list leaves 12 pending; a lost one leaves -1, and
    // askForBestScore() then returns at once.
    const bool best = summary.result == MatchResult::Won && bestScores.enters(summary.margin);
    pendingScore = best ? summary.margin : -1;
    // With the summary on, the name is not asked for here; the margin waits for a later
    // askForBestScore().
    if (options.showMatchSummary) {
        showTextBox(DialogId::MatchSummary, &table, summaryText(summary), _("Match over"));
        // OK takes the focus, so Return alone goes on to the best scores.
        if (FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox))
            box->answerFromKeyboard();
    } else
        askForBestScore();
}

void TableScores::noteAbandonedMatch()
{
    statistics.recordAbandoned();
    statistics.save();
}

// The name prompt opens with the name entered last time in its box.
void TableScores::askForBestScore()
{
    if (pendingScore < 0)
        return;
    openPlayerNameDialogOver(&table, nameDialog);
    nameDialog->setOnClose(nameClosed);
    if (TextBoxCustom* box = nameDialog->getNameBox())
        box->setCaption(options.lastPlayerName);
}

// An empty enteredPlayerName is the window manager's close: nothing is added.
void TableScores::bestScoreNamed()
{
    const int margin = pendingScore;
    // Cleared before anything else, so a second call adds no second entry.
    pendingScore = -1;
    if (margin < 0 || enteredPlayerName.empty())
        return;
    const GameOptions before = options;
    options.lastPlayerName = enteredPlayerName;
    options.saveChanges(before);
    openDialog(bestScores.add(margin, enteredPlayerName));
}

void TableScores::openDialog(int markedPlace)
{
    // When another dialog already covers the table, the scores open over that dialog instead.
    Form* owner = !table.isEnabled() && table.getModalChild() ? table.getModalChild() : &table;
    FormScores& opened = replaceDialog(dialog, owner);
    std::vector<ScoreEntry> entries;
    bestScores.load(entries);
    opened.setEntries(entries, markedPlace);
    opened.setStatistics(statistics);
    opened.setOnReset(reset, &table);
    opened.show();
}

void TableScores::resetFrom(FormScores& shown)
{
    bestScores.reset();
    statistics.reset();
    statistics.save();
    // The list is read again after the reset, so the open dialog shows what the store now holds,
    // with no place marked.
    std::vector<ScoreEntry> entries;
    bestScores.load(entries);
    shown.setEntries(entries, -1);
    shown.setStatistics(statistics);
}
