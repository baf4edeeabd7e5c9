// The player's options on the table: the OPTIONS button, the Options dialog
// and the Rules page over the table, F1, and handing the choices to the rules
// and the sound switch.
#include "FormMain.h"

#include "controls/ControlBuilder.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormRules.h"
#include "rules/SeatPlayer.h"
#include "toolkit/Keys.h"
#include "util/Translation.h"

namespace {

constexpr int64_t buttonCream = 0xFFFDE5;

} // namespace

void FormMain::buildOptionsButton(int cx)
{
    optionsButton = addButton(this, _("OPTIONS"))
                        .size(100, 28)
                        .at(cx, 249)
                        .onClick(clickForwarder)
                        .textColour(0x000000)
                        .back(buttonCream)
                        .created();
}

void FormMain::loadOptions()
{
    GameOptions stored;
    stored.load();
    applyOptions(stored);
}

void FormMain::applyOptions(const GameOptions& chosen)
{
    options = chosen;
    game.setPace(options.stepPace());
    // The computer seats (those either computer player plays) change hands;
    // a seat of a person, or of any other kind, stays as it is.
    SeatPlayer& computer = options.computerPlayer == ComputerPlayer::Strong ? lookAheadPlayer()
        : options.computerPlayer == ComputerPlayer::Expert ? expertPlayer(expertChains())
                                                                           : ruleSystemPlayer();
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const SeatPlayer* player = &game.playerAt(seat);
        if (player == &ruleSystemPlayer() || player == &lookAheadPlayer()
            || player == &expertPlayer(1) || player == &expertPlayer(2))
            game.setPlayer(seat, computer);
    }
    // Before the controls exist there is nothing to redraw.
    if (handPanel)
        playAidsChanged();
}

void FormMain::openOptionsDialog()
{
    if (!isEnabled())
        return;
    FormOptions& dialog = replaceDialog(optionsForm, this);
    dialog.setDisplay(getDisplay());
    dialog.setChoices(options);
    dialog.show();
}

void FormMain::openRulesDialog()
{
    if (!isEnabled())
        return;
    FormRules& dialog = replaceDialog(rulesForm, this);
    dialog.setDisplay(getDisplay());
    dialog.show();
}

void FormMain::optionsKeyDown(Keysym keysym)
{
    if (keysym == keysymF1)
        openRulesDialog();
}

// OK applies the choices and saves those the player changed (another game in
// the folder keeps the rest); a failed save is logged by the store and the
// choices hold for the run. "Scores..." has closed the dialog
// unchanged, so the table is free for the scores.
void FormMain::optionsAnswered(DialogAnswer answer)
{
    if (!optionsForm)
        return;
    if (answer == DialogAnswer::Ok) {
        const GameOptions before = options;
        applyOptions(optionsForm->getChoices());
        options.saveChanges(before);
    } else if (answer == DialogAnswer::Scores) {
        openScoresDialog();
    }
}

bool FormMain::stepPausedForDialog()
{
    return options.pauseWhileDialogOpen && !isEnabled();
}
