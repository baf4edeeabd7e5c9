/*
 * Asks a computer player for a card, marks it through the keyboard selection and names it in the
 * status line, then undoes this on a later key. The shown flag pairs the two halves: show saves
 * the old status text, and end does nothing unless a hint stands.
 */
#include "Hint.h"

#include "CardName.h"
#include "KeyboardPlay.h"
#include "TableView.h"

#include "rules/ExpertPlayer.h"
#include "rules/StrongPlayer.h"
#include "util/Translation.h"

namespace {

bool isHintKey(Keysym keysym)
{
    return keysym == 'h' || keysym == 'H';
}

} // namespace

void Hint::show(TableView& view, const GameState& game, KeyboardPlay& selection)
{
    if (!game.handInProgress || game.seatToPlay != humanSeat || game.trickComplete)
        return;
    const Card card = expertChains > 0 ? expertCardFor(game, expertChains) : strongCardFor(game);
    // Turns a table place into a hand slot: place 34 less the row's first place, 30, is slot 4.
    const int slot = game.placeOfCard(humanSeat, card) - firstSlotOf(humanSeat);
    if (slot < 0 || slot >= handSize)
        return;
    // Pressing H again must not save the hint's own text as the one to restore.
    if (!shown)
        statusBefore = view.status();
    shown = true;
    selection.select(view, game, slot);
    selection.showAsHint(view, true);
    // TRANSLATORS: followed by the card's name, "the 4 of cups".
    view.setStatus(std::string(_("Hint:")) + " " + cardName(card));
}

void Hint::end(TableView& view, const GameState& game, KeyboardPlay& selection, bool keepSelection)
{
    if (!shown)
        return;
    shown = false;
    selection.showAsHint(view, false);
    view.setStatus(statusBefore);
    if (!keepSelection)
        selection.deselect(view, game);
}

void Hint::keyDown(TableView& view, const GameState& game, KeyboardPlay& selection, Keysym keysym)
{
    if (isHintKey(keysym))
        show(view, game, selection);
    else
        end(view, game, selection, KeyboardPlay::usesSelection(keysym));
}
