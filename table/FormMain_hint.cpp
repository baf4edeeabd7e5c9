// The hint: H on the player's turn selects the card a computer player would
// choose for the player (the expert's when Expert is the chosen level, else
// the strong player's) with the selection frame of keyboard play, and says
// "Hint" in the status line, until the next key or click. A key that acts on
// the selection (Return or space plays the hinted card, the arrows move on from
// it) keeps it; any other key or a click drops it with the hint.
#include "FormMain.h"

#include "controls/CellControl.h"
#include "rules/ExpertPlayer.h"
#include "rules/StrongPlayer.h"
#include "util/Translation.h"

namespace {

bool isHintKey(Keysym keysym)
{
    return keysym == 'h' || keysym == 'H';
}

} // namespace

void FormMain::showHint()
{
    if (!game.handInProgress || game.seatToPlay != humanSeat)
        return;
    const Card card = options.computerPlayer == ComputerPlayer::Expert
        ? expertCardFor(game, expertChains())
        : strongCardFor(game);
    const int slot = game.placeOfCard(humanSeat, card) - firstSlotOf(humanSeat);
    if (slot < 0 || slot >= handSize)
        return;
    if (!hintShown)
        statusBeforeHint = statusCell->getCaption();
    hintShown = true;
    keyboardPlay.select(*this, slot);
    statusCell->setCaption(_("Hint"));
}

void FormMain::endHint(bool keepSelection)
{
    if (!hintShown)
        return;
    hintShown = false;
    statusCell->setCaption(statusBeforeHint);
    if (!keepSelection)
        keyboardPlay.deselect(*this);
}

// Any key but H ends a hint first, so a key that changes the table (Return
// playing the hinted card) finds the status line as it was.
void FormMain::hintKeyDown(Keysym keysym)
{
    if (isHintKey(keysym))
        showHint();
    else
        endHint(KeyboardPlay::usesSelection(keysym));
}
