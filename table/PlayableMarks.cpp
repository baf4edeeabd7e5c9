/*
 * Works out which cards of the player's row may be played and keeps a bar under each. The drawn
 * array records what stands on the table: update() compares it with the game and paints only the
 * differences, while repaint() redraws from it without asking the game.
 */
#include "PlayableMarks.h"

#include "TableView.h"

#include "rules/GameState.h"

namespace {

constexpr int64_t barYellow = 0xFFFF00;
constexpr int firstHumanSlot = firstSlotOf(humanSeat);

} // namespace

std::array<bool, handSize> playableSlots(const GameState& game)
{
    std::array<bool, handSize> slots {};
    if (!game.handInProgress || game.seatToPlay != humanSeat || game.trickComplete)
        return slots;
    // Slots count from 0 within the row, while the game's arrays hold the places of all seats,
    // hence the offset.
    for (int slot = 0; slot < handSize; ++slot) {
        const int place = firstHumanSlot + slot;
        slots[slot] = game.inHand[place]
            && game.isLegal(humanSeat, game.handCards[place]) == PlayVerdict::Allowed;
    }
    return slots;
}

void PlayableMarks::update(const TableView& view, const GameState& game, bool enabled)
{
    std::array<bool, handSize> wanted {};
    if (enabled)
        wanted = playableSlots(game);
    for (int slot = 0; slot < handSize; ++slot) {
        if (wanted[slot] == drawn[slot])
            continue;
        // Must match what is painted, or a later update() would skip a stale bar.
        drawn[slot] = wanted[slot];
        paintBar(view, slot, wanted[slot]);
    }
}

void PlayableMarks::repaint(const TableView& view) const
{
    for (int slot = 0; slot < handSize; ++slot)
        if (drawn[slot])
            paintBar(view, slot, true);
}

void PlayableMarks::paintBar(const TableView& view, int slot, bool on) const
{
    view.drawBarUnder(firstHumanSlot + slot, gap, height, on ? barYellow : view.tableColour());
}
