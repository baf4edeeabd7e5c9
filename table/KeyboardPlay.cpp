#include "KeyboardPlay.h"

#include "PlayableMarks.h"
#include "TableView.h"

#include "rules/GameState.h"

namespace {

constexpr int64_t frameWhite = 0xFFFFFF;
constexpr int firstHumanSlot = firstSlotOf(humanSeat);

// A trick the player completed and that waits on the table is no turn: the
// next card comes after it is collected.
bool playersTurn(const GameState& game)
{
    return game.handInProgress && game.seatToPlay == humanSeat && !game.trickComplete;
}

bool stillHeld(const GameState& game, int slot)
{
    return slot >= 0 && slot < handSize && game.inHand[firstHumanSlot + slot];
}

// The hand slot of the first card still held from a shown slot on, walking
// the row as it is shown by step; -1 when none.
int heldFrom(const TableView& view, const GameState& game, int shown, int step)
{
    for (; shown >= 0 && shown < handSize; shown += step) {
        const int slot = view.rowOrder().handSlotAt(shown);
        if (stillHeld(game, slot))
            return slot;
    }
    return -1;
}

int shownSlotOf(const TableView& view, int slot)
{
    return view.rowOrder().shownSlotOf(slot);
}

} // namespace

int slotOfDigitKey(Keysym keysym)
{
    if (keysym == '0')
        return handSize - 1;
    if (keysym >= '1' && keysym <= '9')
        return static_cast<int>(keysym - '1');
    return -1;
}

// A digit leaves the selection where it is, so a refused digit changes
// nothing on the screen.
KeyboardPlay::KeyResult KeyboardPlay::keyDown(TableView& view, const GameState& game, Keysym keysym)
{
    KeyResult result;
    const int digitSlot = view.rowOrder().handSlotAt(slotOfDigitKey(keysym));
    if (digitSlot >= 0) {
        result.used = true;
        if (stillHeld(game, digitSlot))
            result.slotToPlay = digitSlot;
        return result;
    }
    if (keysym == keysymSpace
        || ((keysym == keysymReturn || keysym == keysymKeypadEnter) && !view.buttonHasFocus())) {
        result.used = true;
        if (stillHeld(game, selected))
            result.slotToPlay = selected;
        else if (playersTurn(game))
            moveSelection(view, game, keysymHome);
        return result;
    }
    result.used = moveSelection(view, game, keysym);
    return result;
}

bool KeyboardPlay::moveSelection(TableView& view, const GameState& game, Keysym keysym)
{
    int next = -1;
    const int at = shownSlotOf(view, selected);
    if (keysym == keysymHome)
        next = heldFrom(view, game, 0, 1);
    else if (keysym == keysymEnd)
        next = heldFrom(view, game, handSize - 1, -1);
    else if (keysym == keysymLeft)
        next = at < 0 ? heldFrom(view, game, handSize - 1, -1) : heldFrom(view, game, at - 1, -1);
    else if (keysym == keysymRight)
        next = at < 0 ? heldFrom(view, game, 0, 1) : heldFrom(view, game, at + 1, 1);
    else
        return false;
    // During a hand the row's keys take the focus off the buttons, so the
    // next Return plays a card rather than clicking CANCEL.
    if (!game.handInProgress)
        return true;
    view.dropButtonFocus();
    if (!playersTurn(game))
        return true;
    if (next >= 0)
        selected = next;
    update(view, game, true);
    return true;
}

void KeyboardPlay::select(TableView& view, const GameState& game, int slot)
{
    if (!stillHeld(game, slot))
        return;
    view.dropButtonFocus();
    selected = slot;
    update(view, game, true);
}

void KeyboardPlay::deselect(const TableView& view, const GameState& game)
{
    selected = -1;
    update(view, game, true);
}

bool KeyboardPlay::usesSelection(Keysym keysym)
{
    return keysym == keysymReturn || keysym == keysymKeypadEnter || keysym == keysymSpace
        || keysym == keysymLeft || keysym == keysymRight || keysym == keysymHome
        || keysym == keysymEnd;
}

// Each turn of the player starts with the selection on the first card the
// rules allow, so Return never opens a turn with a refusal, and the frame
// follows from the table alone (a resumed match shows it where it was).
void KeyboardPlay::startTurn(const TableView& view, const GameState& game)
{
    const std::array<bool, handSize> playable = playableSlots(game);
    for (int shown = 0; shown < handSize; ++shown) {
        const int slot = view.rowOrder().handSlotAt(shown);
        if (playable[slot]) {
            selected = slot;
            return;
        }
    }
}

bool KeyboardPlay::releaseEndsHand(Keysym keysym)
{
    if (!continueAfterRelease || !usesSelection(keysym))
        return false;
    continueAfterRelease = false;
    return true;
}

void KeyboardPlay::update(const TableView& view, const GameState& game, bool enabled)
{
    // A turn is new when the last update saw none, or saw another: the
    // player who takes a trick leads the next without a turn between.
    const bool turn = enabled && playersTurn(game);
    if (turn && (!onTurn || game.cardsLeft != turnCardsLeft))
        startTurn(view, game);
    onTurn = turn;
    turnCardsLeft = game.cardsLeft;
    if (selected >= 0 && !stillHeld(game, selected)) {
        const int at = shownSlotOf(view, selected);
        const int right = heldFrom(view, game, at, 1);
        selected = right >= 0 ? right : heldFrom(view, game, at, -1);
    }
    const int wanted = enabled && playersTurn(game) ? selected : -1;
    if (wanted == drawnSlot)
        return;
    if (drawnSlot >= 0)
        paintFrame(view, drawnSlot, false);
    drawnSlot = wanted;
    if (drawnSlot >= 0)
        paintFrame(view, drawnSlot, true);
}

void KeyboardPlay::eraseFrame(const TableView& view)
{
    if (drawnSlot >= 0)
        paintFrame(view, drawnSlot, false);
    drawnSlot = -1;
}

void KeyboardPlay::repaint(const TableView& view) const
{
    if (drawnSlot >= 0)
        paintFrame(view, drawnSlot, true);
}

// The frame lies just outside the card: in the 2-pixel gaps beside it, above
// it and in the band below, so it never covers a card.
void KeyboardPlay::paintFrame(const TableView& view, int slot, bool on) const
{
    const int64_t colour = hinted ? hintColour : frameWhite;
    view.drawFrame(firstHumanSlot + slot, frameWidth, frameWidth, on ? colour : view.tableColour());
}

void KeyboardPlay::showAsHint(const TableView& view, bool on)
{
    if (hinted == on)
        return;
    hinted = on;
    repaint(view);
}
