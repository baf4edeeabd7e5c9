#include "LastTrickView.h"

#include "TableView.h"

#include "controls/MyImage.h"
#include "rules/Cards.h"
#include "util/Translation.h"

namespace {

constexpr int64_t markYellow = 0xFFFF00;
constexpr int markWidth = 2;

} // namespace

std::string lastTrickTakerText(Seat seat)
{
    static const char* const texts[seatCount]
        = { N_("PC 1 took the last trick"), N_("PC 2 took the last trick"),
              N_("PC 3 took the last trick"), N_("You took the last trick") };
    if (seat < 1 || seat > seatCount)
        return "";
    return _(texts[seatIndexOf(seat)]);
}

bool LastTrickView::show(TableView& view, const GameState& game)
{
    std::array<Card, seatCount> cards {};
    if (showing || !game.lastTrick(cards))
        return false;
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        MyImage* place = view.place(trickPlaceOf(seat));
        SavedPlace& keep = saved[seatIndexOf(seat)];
        keep.visible = place->isVisible();
        keep.value = place->valueText;
        keep.image = place->getImage();
    }
    savedStatus = view.status();
    showing = true;
    markedPlace = trickPlaceOf(game.lastTrickWinner);
    for (Seat seat = 1; seat <= seatCount; ++seat)
        view.showCardOn(trickPlaceOf(seat), cards[seatIndexOf(seat)]);
    paintMark(view);
    view.setStatus(lastTrickTakerText(game.lastTrickWinner));
    return true;
}

void LastTrickView::restore(TableView& view)
{
    if (!showing)
        return;
    showing = false;
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        MyImage* place = view.place(trickPlaceOf(seat));
        const SavedPlace& keep = saved[seatIndexOf(seat)];
        place->valueText = keep.value;
        if (!keep.visible)
            place->hide();
        place->setImage(keep.image);
    }
    view.setStatus(savedStatus);
    // The Score panel lies over the trick places: the cards drawn over it and
    // the places erased under it are covered again by a repaint of the table.
    if (view.handPanelShown())
        view.repaintTable();
}

// The frame lies on the card's own outer pixels, so putting the card's
// picture back (or hiding the place) removes it.
void LastTrickView::paintMark(const TableView& view) const
{
    if (showing)
        view.drawFrame(markedPlace, 0, markWidth, markYellow);
}
