// The player's options on the table: the OPTIONS button, the Options dialog
// and the Rules page over the table, F1, and handing the choices to the rules
// and the sound switch.
#include "FormMain.h"
#include "NetworkTable.h"

#include "controls/ButtonCustom.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormRules.h"
#include "rules/SeatPlayer.h"
#include "toolkit/Keys.h"
#include "util/SoundSwitch.h"
#include "util/Translation.h"

namespace {

constexpr int64_t buttonCream = 0xFFFDE5;

} // namespace

void FormMain::buildOptionsButton(int cx)
{
    optionsButton = new ButtonCustom(this, _("OPTIONS"));
    optionsButton->setSize(100, 28);
    optionsButton->moveTo(cx, 249);
    optionsButton->setOnClick(clickForwarder);
    optionsButton->setForeColor(0x000000);
    optionsButton->setBackColor(buttonCream);
    optionsButton->create();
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
    SeatPlayer& computer
        = options.computerPlayer == ComputerPlayer::Strong ? lookAheadPlayer() : ruleSystemPlayer();
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const SeatPlayer* player = &game.playerAt(seat);
        if (player == &ruleSystemPlayer() || player == &lookAheadPlayer())
            game.setPlayer(seat, computer);
    }
    if (network)
        network->computerChanged();
    setSoundsOn(options.sounds);
    playAids.playableMarks = options.markPlayableCards;
    playAids.confirmAbandon = options.confirmAbandon;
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

// OK applies and saves the choices; a failed save is logged by the store
// and the choices hold for the run. "Scores..." has closed the dialog
// unchanged, so the table is free for the scores.
void FormMain::optionsAnswered(DialogAnswer answer)
{
    if (!optionsForm)
        return;
    if (answer == DialogAnswer::Ok) {
        applyOptions(optionsForm->getChoices());
        options.save();
    } else if (answer == DialogAnswer::Scores) {
        openScoresDialog();
    }
}

bool FormMain::stepPausedForDialog()
{
    return options.pauseWhileDialogOpen && !isEnabled();
}
