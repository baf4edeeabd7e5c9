#include "KeyboardPlay.h"

#include "FormMain.h"

#include "controls/MyImage.h"
#include "rules/Cards.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"

namespace {

constexpr int64_t frameWhite = 0xFFFFFF;
constexpr int firstHumanSlot = firstSlotOf(humanSeat);

bool playersTurn(const GameState& game)
{
    return game.handInProgress && game.seatToPlay == humanSeat;
}

bool stillHeld(const GameState& game, int slot)
{
    return slot >= 0 && slot < handSize && game.inHand[firstHumanSlot + slot];
}

// The first slot still held from slot on, walking by step; -1 when none.
int heldFrom(const GameState& game, int slot, int step)
{
    for (; slot >= 0 && slot < handSize; slot += step)
        if (stillHeld(game, slot))
            return slot;
    return -1;
}

// A focused tab stop of the table (a button) answers Return itself.
bool buttonHasFocus(FormMain& table)
{
    return focusElement && focusElement->isTabStop() && findOwningForm(focusElement) == &table;
}

void dropButtonFocus(FormMain& table)
{
    if (!buttonHasFocus(table))
        return;
    focusElement->lostFocus();
    focusElement = nullptr;
}

} // namespace

int slotOfDigitKey(Keysym keysym)
{
    if (keysym == '0')
        return 9;
    if (keysym >= '1' && keysym <= '9')
        return static_cast<int>(keysym - '1');
    return -1;
}

bool KeyboardPlay::keyDown(FormMain& table, Keysym keysym)
{
    const int digitSlot = slotOfDigitKey(keysym);
    if (digitSlot >= 0) {
        if (stillHeld(table.getGame(), digitSlot))
            playSlot(table, digitSlot);
        return true;
    }
    if (keysym == keysymSpace
        || ((keysym == keysymReturn || keysym == keysymKeypadEnter) && !buttonHasFocus(table))) {
        if (stillHeld(table.getGame(), selected))
            playSlot(table, selected);
        else if (playersTurn(table.getGame()))
            moveSelection(table, keysymHome);
        return true;
    }
    return moveSelection(table, keysym);
}

bool KeyboardPlay::moveSelection(FormMain& table, Keysym keysym)
{
    const GameState& game = table.getGame();
    int next = -1;
    if (keysym == keysymHome)
        next = heldFrom(game, 0, 1);
    else if (keysym == keysymEnd)
        next = heldFrom(game, handSize - 1, -1);
    else if (keysym == keysymLeft)
        next = selected < 0 ? heldFrom(game, handSize - 1, -1) : heldFrom(game, selected - 1, -1);
    else if (keysym == keysymRight)
        next = selected < 0 ? heldFrom(game, 0, 1) : heldFrom(game, selected + 1, 1);
    else
        return false;
    // During a hand the row's keys take the focus off the buttons, so the
    // next Return plays a card rather than clicking CANCEL.
    if (!game.handInProgress)
        return true;
    dropButtonFocus(table);
    if (!playersTurn(game))
        return true;
    if (next >= 0)
        selected = next;
    update(table, true);
    return true;
}

void KeyboardPlay::select(FormMain& table, int slot)
{
    if (!stillHeld(table.getGame(), slot))
        return;
    dropButtonFocus(table);
    selected = slot;
    update(table, true);
}

void KeyboardPlay::deselect(FormMain& table)
{
    selected = -1;
    update(table, true);
}

bool KeyboardPlay::usesSelection(Keysym keysym)
{
    return keysym == keysymReturn || keysym == keysymKeypadEnter || keysym == keysymSpace
        || keysym == keysymLeft || keysym == keysymRight || keysym == keysymHome
        || keysym == keysymEnd;
}

// The card goes through the table's press path, so a refusal beeps and
// names its reason exactly as for a click. A digit leaves the selection where
// it is, so a refused digit changes nothing on the screen.
void KeyboardPlay::playSlot(FormMain& table, int slot)
{
    table.cardPressed(table.getCardView(firstHumanSlot + slot));
}

void KeyboardPlay::update(FormMain& table, bool enabled)
{
    const GameState& game = table.getGame();
    if (selected >= 0 && !stillHeld(game, selected)) {
        int right = heldFrom(game, selected, 1);
        selected = right >= 0 ? right : heldFrom(game, selected, -1);
    }
    const int wanted = enabled && playersTurn(game) ? selected : -1;
    if (wanted == drawnSlot)
        return;
    if (drawnSlot >= 0)
        paintFrame(table, drawnSlot, false);
    drawnSlot = wanted;
    if (drawnSlot >= 0)
        paintFrame(table, drawnSlot, true);
}

void KeyboardPlay::repaint(FormMain& table) const
{
    if (drawnSlot >= 0)
        paintFrame(table, drawnSlot, true);
}

// The frame lies just outside the card: in the 2-pixel gaps beside it, above
// it and in the band below, so it never covers a card.
void KeyboardPlay::paintFrame(FormMain& table, int slot, bool on) const
{
    MyImage* view = table.getCardView(firstHumanSlot + slot);
    DrawingSurface surface(&table);
    if (!surface.isReady())
        return;
    const int64_t colour = on ? frameWhite : table.getBackColor();
    const Point at = view->getPosition();
    const int x = at.x - frameWidth;
    const int y = at.y - frameWidth;
    const int w = view->getWidth() + 2 * frameWidth;
    const int h = view->getHeight() + 2 * frameWidth;
    // fillRectangle covers (width - 1) x (height - 1) pixels.
    surface.fillRectangle(x, y, w + 1, frameWidth + 1, 0, 0, colour);
    surface.fillRectangle(x, y + h - frameWidth, w + 1, frameWidth + 1, 0, 0, colour);
    surface.fillRectangle(x, y, frameWidth + 1, h + 1, 0, 0, colour);
    surface.fillRectangle(x + w - frameWidth, y, frameWidth + 1, h + 1, 0, 0, colour);
}
