#include "LastTrickView.h"

#include "FormMain.h"

#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "rules/Cards.h"
#include "toolkit/DrawingSurface.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

constexpr int64_t markYellow = 0xFFFF00;
constexpr int markWidth = 2;

} // namespace

std::string lastTrickTakerText(int seat)
{
    static const char* const texts[4]
        = { N_("PC 1 took the last trick"), N_("PC 2 took the last trick"),
              N_("PC 3 took the last trick"), N_("You took the last trick") };
    if (seat < 1 || seat > seatCount)
        return "";
    return _(texts[seat - 1]);
}

bool LastTrickView::show(FormMain& table)
{
    std::array<int, 4> cards {};
    if (showing || !table.getGame().lastTrick(cards))
        return false;
    for (int seat = 0; seat < seatCount; ++seat) {
        MyImage* view = table.getCardView(firstTrickPlace + seat);
        saved[seat].visible = view->isVisible();
        saved[seat].value = view->valueText;
        saved[seat].image = view->getImage();
    }
    savedStatus = table.getStatusCell()->getCaption();
    showing = true;
    markedPlace = firstTrickPlace + table.getGame().lastTrickWinner - 1;
    for (int seat = 0; seat < seatCount; ++seat) {
        MyImage* view = table.getCardView(firstTrickPlace + seat);
        view->valueText = intToString(cards[seat]);
        view->setImage(table.pictureForId(1100 + cards[seat]));
        if (!view->isVisible())
            view->show();
    }
    paintMark(table);
    table.getStatusCell()->setCaption(lastTrickTakerText(table.getGame().lastTrickWinner));
    return true;
}

void LastTrickView::restore(FormMain& table)
{
    if (!showing)
        return;
    showing = false;
    for (int seat = 0; seat < seatCount; ++seat) {
        MyImage* view = table.getCardView(firstTrickPlace + seat);
        view->valueText = saved[seat].value;
        if (saved[seat].visible) {
            view->setImage(saved[seat].image);
        } else {
            view->hide();
            view->setImage(saved[seat].image);
        }
    }
    table.getStatusCell()->setCaption(savedStatus);
    // The Score panel lies over the trick places: the cards drawn over it and
    // the places erased under it are covered again by a repaint of the table.
    if (table.getHandPanel()->isVisible())
        table.paint();
}

// The frame lies on the card's own outer pixels, so putting the card's
// picture back (or hiding the place) removes it.
void LastTrickView::paintMark(FormMain& table) const
{
    if (!showing)
        return;
    MyImage* view = table.getCardView(markedPlace);
    DrawingSurface surface(&table);
    if (!surface.isReady())
        return;
    Point at = view->getPosition();
    const int w = view->getWidth();
    const int h = view->getHeight();
    // fillRectangle covers (width - 1) x (height - 1) pixels.
    surface.fillRectangle(at.x, at.y, w + 1, markWidth + 1, 0, 0, markYellow);
    surface.fillRectangle(at.x, at.y + h - markWidth, w + 1, markWidth + 1, 0, 0, markYellow);
    surface.fillRectangle(at.x, at.y, markWidth + 1, h + 1, 0, 0, markYellow);
    surface.fillRectangle(at.x + w - markWidth, at.y, markWidth + 1, h + 1, 0, 0, markYellow);
}
