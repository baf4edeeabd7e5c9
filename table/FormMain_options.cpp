// The routes between the table and its options (TableOptions): the OPTIONS
// button, F1, "Rules..." and the Options dialog's answer, and the aids
// brought in line with the choices.
#include "FormMain.h"
#include "NetworkTable.h"

#include "toolkit/Keys.h"

void FormMain::applyOptions(const GameOptions& chosen)
{
    tableOptions.apply(chosen, game);
    cardMoves.setEnabled(choices().animateCards);
    if (network)
        network->computerChanged();
    followRowOrder();
    // Before the controls exist there is nothing to redraw.
    if (view.isAttached())
        playAidsChanged();
}

// "Sort my cards" lays the row on the table out again at once. The bars and
// the selection frame stand beside the cards, so they are erased where the
// cards were and drawn again (playAidsChanged) where they are now.
void FormMain::followRowOrder()
{
    if (view.isRowSorted() == choices().sortMyCards)
        return;
    view.setRowSorted(choices().sortMyCards);
    if (!view.isAttached())
        return;
    playableMarks.update(view, game, false);
    keyboardPlay.eraseFrame(view);
    view.arrangeRow(game);
}

void FormMain::openOptionsDialog()
{
    tableOptions.openDialog(*this);
}

void FormMain::openRulesDialog()
{
    tableOptions.openRules(*this);
}

void FormMain::optionsKeyDown(Keysym keysym)
{
    if (keysym == keysymF1)
        openRulesDialog();
}

// "Scores..." has closed the dialog unchanged, so the table is free for the
// scores.
void FormMain::optionsAnswered(DialogAnswer answer)
{
    if (!tableOptions.getDialog())
        return;
    if (tableOptions.answered(answer, game)) {
        cardMoves.setEnabled(choices().animateCards);
        if (network)
            network->computerChanged();
        followRowOrder();
        playAidsChanged();
    }
    else if (answer == DialogAnswer::Scores)
        openScoresDialog();
    else if (answer == DialogAnswer::PlayWithOthers)
        openPlayDialog();
}
