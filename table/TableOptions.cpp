/*
 * Holds the player's options for the run and passes them to the engine and the dialogs. An OK in
 * the Options dialog reaches answered(), which applies the choices and then saves the differences.
 * The table's step timing asks pausesStep() whether a dialog holds it up.
 */
#include "TableOptions.h"

#include "controls/ButtonCustom.h"
#include "controls/ControlBuilder.h"
#include "dialogs/DialogSlot.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormRules.h"
#include "rules/GameState.h"
#include "util/Translation.h"

namespace {

constexpr int64_t buttonCream = 0xFFFDE5;

} // namespace

TableOptions::TableOptions() = default;
TableOptions::~TableOptions() = default;

void TableOptions::load()
{
    options.load();
}

void TableOptions::apply(const GameOptions& chosen, GameState& game)
{
    options = chosen;
    game.setPace(options.stepPace());
    SeatPlayer& computer = options.computerPlayer == ComputerPlayer::Strong ? lookAheadPlayer()
        : options.computerPlayer == ComputerPlayer::Expert ? expertPlayer(options.expertChains())
                                                           : ruleSystemPlayer();
    // Players are recognised by address. Both expert players are tested because the chain setting
    // may have changed since the seat was filled.
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const SeatPlayer* player = &game.playerAt(seat);
        if (player == &ruleSystemPlayer() || player == &lookAheadPlayer()
            || player == &expertPlayer(1) || player == &expertPlayer(2))
            game.setPlayer(seat, computer);
    }
}

void TableOptions::buildButton(Form& table, int x, NotifyHandler onClick)
{
    button = addButton(&table, _("OPTIONS"))
                 .size(100, 28)
                 .at(x, 249)
                 .onClick(onClick)
                 .textColour(0x000000)
                 .back(buttonCream)
                 .created();
}

void TableOptions::openDialog(Form& table)
{
    if (!table.isEnabled())
        return;
    FormOptions& opened = replaceDialog(dialog, &table);
    opened.setDisplay(table.getDisplay());
    opened.setChoices(options);
    opened.show();
}

void TableOptions::openRules(Form& table)
{
    if (!table.isEnabled())
        return;
    FormRules& opened = replaceDialog(rules, &table);
    opened.setDisplay(table.getDisplay());
    opened.show();
}

bool TableOptions::answered(DialogAnswer answer, GameState& game)
{
    if (!dialog || answer != DialogAnswer::Ok)
        return false;
    // Copied before apply() overwrites the options, so saveChanges() can tell which of them
    // changed.
    const GameOptions before = options;
    apply(dialog->getChoices(), game);
    options.saveChanges(before);
    return true;
}

// A chain of dialogs is short; the bound only guards against a cycle.
bool TableOptions::pausesStep(Form& table, const Form* coveringDialog) const
{
    // Follows the dialogs upward from the table, so a message box over the Options dialog still
    // pauses.
    const Form* open = table.getModalChild();
    for (int depth = 0; open && depth < 8; ++depth, open = open->getModalChild())
        if (open == dialog.get() || open == rules.get() || (coveringDialog && open == coveringDialog))
            return true;
    // For other dialogs the option decides: with it off, a lone message box over the table lets
    // the computers play on.
    return options.pauseWhileDialogOpen && !table.isEnabled();
}
