#include "PlayableMarks.h"

#include "FormMain.h"

#include "controls/MyImage.h"
#include "rules/Cards.h"
#include "toolkit/DrawingSurface.h"

namespace {

constexpr int64_t barYellow = 0xFFFF00;
constexpr int firstHumanSlot = firstSlotOf(humanSeat);

} // namespace

std::array<bool, 10> playableSlots(const GameState& game)
{
    std::array<bool, 10> slots {};
    if (!game.handInProgress || game.seatToPlay != humanSeat)
        return slots;
    for (int slot = 0; slot < handSize; ++slot) {
        const int place = firstHumanSlot + slot;
        slots[slot] = game.inHand[place]
            && game.isLegal(humanSeat, game.handCards[place]) == PlayVerdict::Allowed;
    }
    return slots;
}

void PlayableMarks::update(FormMain& table, bool enabled)
{
    std::array<bool, 10> wanted {};
    if (enabled)
        wanted = playableSlots(table.getGame());
    for (int slot = 0; slot < handSize; ++slot) {
        if (wanted[slot] == drawn[slot])
            continue;
        drawn[slot] = wanted[slot];
        paintBar(table, slot, wanted[slot]);
    }
}

void PlayableMarks::repaint(FormMain& table) const
{
    for (int slot = 0; slot < handSize; ++slot)
        if (drawn[slot])
            paintBar(table, slot, true);
}

void PlayableMarks::paintBar(FormMain& table, int slot, bool on) const
{
    MyImage* view = table.getCardView(firstHumanSlot + slot);
    DrawingSurface surface(&table);
    if (!surface.isReady())
        return;
    Point at = view->getPosition();
    const int64_t colour = on ? barYellow : table.getBackColor();
    // fillRectangle covers (width - 1) x (height - 1) pixels.
    surface.fillRectangle(
        at.x, at.y + view->getHeight() + gap, view->getWidth() + 1, height + 1, 0, 0, colour);
}
