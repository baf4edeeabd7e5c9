/*
 * Keeps the card places, captions and window drawing in step with the game. The controls come in
 * once through attach, and every other method works on that stored set. A hand runs from showDeal,
 * which settles the player's row through arrangeRow first, to showPlayedCard for each card, with
 * landPlayedCard finishing a delayed one, and showCollectedTrick once the trick is taken. Frames
 * and bars are painted straight on the form's window and belong to no control, so the caller has
 * to draw them again after a repaint.
 */
#include "TableView.h"

#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/Form.h"
#include "rules/Scoring.h"
#include "util/Strings.h"

#include <algorithm>

TableView::TableView(Form& form, PictureSource pictures)
    : form(form)
    , pictures(pictures)
{
}

void TableView::attach(const Controls& attached)
{
    // The struct is copied, but the controls it points to are not owned: nothing here deletes
    // them, so they must live as long as the view uses them.
    controls = attached;
}

Place TableView::placeOfElement(const GUIElement* element) const
{
    // Ids are compared, not pointers. Unset places are skipped, but element is read without a
    // check and must not be null once a place is set.
    for (Place place = placeCount - 1; place >= 0; --place)
        if (controls.places[place] && controls.places[place]->getId() == element->getId())
            return place;
    return -1;
}

ServerImage* TableView::picture(int pictureId) const
{
    // Asked for at each call and not kept here, so a picture the form has replaced is picked up by
    // the next call.
    return pictures(form, pictureId);
}

void TableView::showCardOn(Place place, Card card)
{
    MyImage* view = controls.places[place];
    view->valueText = intToString(card);
    view->setImage(picture(pictureIdOf(card)));
    if (!view->isVisible())
        view->show();
}

std::string TableView::status() const
{
    return controls.status ? controls.status->getCaption() : std::string();
}

void TableView::setStatus(const std::string& text)
{
    if (controls.status)
        controls.status->setCaption(text);
}

bool TableView::handPanelShown() const
{
    return controls.handPanel && controls.handPanel->isVisible();
}

// fillRectangle covers (width - 1) x (height - 1) pixels.
void TableView::drawFrame(Place place, int outset, int width, int64_t colour) const
{
    MyImage* view = controls.places[place];
    DrawingSurface surface(&form);
    if (!view || !surface.isReady())
        return;
    // A card 60 wide at x 100 with outset 2 and width 2 gives x 98 and w 64: the frame spans 98 to
    // 161, and its right bar starts at 98 + 64 - 2 = 160. The extra 1 in each size makes up for
    // the pixel fillRectangle leaves out.
    const Point at = view->getPosition();
    const int x = at.x - outset;
    const int y = at.y - outset;
    const int w = view->getWidth() + 2 * outset;
    const int h = view->getHeight() + 2 * outset;
    surface.fillRectangle(x, y, w + 1, width + 1, 0, 0, colour);
    surface.fillRectangle(x, y + h - width, w + 1, width + 1, 0, 0, colour);
    surface.fillRectangle(x, y, width + 1, h + 1, 0, 0, colour);
    surface.fillRectangle(x + w - width, y, width + 1, h + 1, 0, 0, colour);
}

void TableView::drawBarUnder(Place place, int gap, int height, int64_t colour) const
{
    MyImage* view = controls.places[place];
    DrawingSurface surface(&form);
    if (!view || !surface.isReady())
        return;
    // A card at y 50, 90 high, ends at 139; with gap 3 the bar starts at 143 and leaves 140 to 142
    // free.
    const Point at = view->getPosition();
    surface.fillRectangle(
        at.x, at.y + view->getHeight() + gap, view->getWidth() + 1, height + 1, 0, 0, colour);
}

int64_t TableView::tableColour() const
{
    return form.getBackColor();
}

void TableView::repaintTable()
{
    form.paint();
}

// A focused tab stop of the table (a button) answers Return itself.
bool TableView::buttonHasFocus() const
{
    // The owner is compared because the focus is one global shared by all forms: a button focused
    // in a dialog must not count as the table's.
    return focusElement && focusElement->isTabStop() && findOwningForm(focusElement) == &form;
}

void TableView::dropButtonFocus()
{
    if (!buttonHasFocus())
        return;
    // The button is told first, while the pointer to it is still there; this lets it drop its
    // focused look.
    focusElement->lostFocus();
    focusElement = nullptr;
}

// The row's places keep the screen positions they have (the table lays
// them out from left to right); only which card stands where changes. Every
// place shown is erased before any moves, so none erases a card moved
// before it.
void TableView::arrangeRow(const GameState& game)
{
    const Place first = firstSlotOf(humanSeat);
    std::array<Card, handSize> row {};
    std::array<MyImage*, handSize> views {};
    std::array<Point, handSize> spots {};
    // A missing view ends the method here, before the order is changed or a card moved.
    for (int slot = 0; slot < handSize; ++slot) {
        row[slot] = game.handCards[first + slot];
        views[slot] = controls.places[first + slot];
        if (!views[slot])
            return;
        spots[slot] = views[slot]->getPosition();
    }
    // Earlier calls may have moved the views, so slot order no longer tells left from right.
    // Sorting by x makes spots[0] the leftmost place again, whichever card stands there.
    std::sort(spots.begin(), spots.end(), [](Point a, Point b) { return a.x < b.x; });
    // Must run before shownSlotOf is asked below. If shownSlotOf(0) is then 3, the card of slot 0
    // goes to the fourth spot from the left.
    order.arrange(row, rowSorted);
    bool moves = false;
    for (int slot = 0; slot < handSize; ++slot) {
        const Point spot = spots[order.shownSlotOf(slot)];
        const Point at = views[slot]->getPosition();
        moves = moves || at.x != spot.x || at.y != spot.y;
    }
    // A row that already stands right is not erased and drawn again.
    if (!moves)
        return;
    std::array<bool, handSize> shown {};
    for (int slot = 0; slot < handSize; ++slot) {
        shown[slot] = views[slot]->isCreated() && views[slot]->isVisible();
        if (shown[slot])
            views[slot]->hide();
    }
    // Hidden places move too. If they stayed behind, two views could share one spot and the next
    // sort would find a position twice and another not at all.
    for (int slot = 0; slot < handSize; ++slot) {
        const Point spot = spots[order.shownSlotOf(slot)];
        views[slot]->moveTo(spot.x, spot.y);
    }
    for (int slot = 0; slot < handSize; ++slot)
        if (shown[slot])
            views[slot]->show();
}

void TableView::showDeal(const GameState& game)
{
    // The row is laid out before the pictures change, so the new cards are shown directly at their
    // final places.
    arrangeRow(game);
    for (Place place = 0; place < firstTrickPlace; ++place) {
        MyImage* view = controls.places[place];
        const Card card = game.handCards[place];
        view->valueText = intToString(card);
        // Only the player's places get a face. The other seats keep the picture they have, though
        // their valueText holds the card as well.
        if (place >= firstSlotOf(humanSeat))
            view->setImage(picture(pictureIdOf(card)));
        view->show();
    }
}

// The hand place is erased; a computer seat's remaining cards are drawn again
// in index order so that the fan closes over the hole without moving; the
// card shows face up on the seat's trick place.
void TableView::showPlayedCard(const CardMove& move, bool landLater)
{
    controls.places[move.handPlace]->hide();
    if (move.seat >= 1 && move.seat < humanSeat) {
        const Place first = firstSlotOf(move.seat);
        for (Place place = first; place < first + handSize; ++place)
            if (controls.places[place]->isCreated())
                controls.places[place]->show();
    }
    MyImage* trickView = controls.places[move.trickPlace];
    // Picture and number are set even when the card lands later, so landPlayedCard needs only the
    // place and not the move.
    trickView->setImage(picture(pictureIdOf(move.card)));
    trickView->valueText = intToString(move.card);
    if (!landLater)
        trickView->show();
}

void TableView::landPlayedCard(Place trickPlace)
{
    if (MyImage* trickView = controls.places[trickPlace])
        trickView->show();
}

void TableView::showCollectedTrick()
{
    for (Place place = firstTrickPlace; place < placeCount; ++place) {
        // Hidden before the picture changes, so that the taken cards are not seen turning to their
        // backs.
        controls.places[place]->hide();
        controls.places[place]->setImage(picture(cardBackPicture));
        controls.places[place]->valueText = "";
    }
}

void TableView::showTotals(const GameState& game)
{
    for (int i = 0; i < seatCount; ++i)
        if (controls.totals[i])
            controls.totals[i]->setCaption(intToString(game.matchTotals[i]));
}

void TableView::showHandScore(const std::array<int, seatCount>& handPoints, const GameState& game)
{
    // These cells are used without a check and must be attached, unlike the totals, which may be
    // null.
    for (Seat seat = 1; seat <= seatCount; ++seat)
        controls.handScores[seatIndexOf(seat)]->setCaption(
            handScoreText(seat, handPoints[seatIndexOf(seat)]));
    showTotals(game);
    // The panel comes last, so it opens with its scores already filled in.
    controls.handPanel->show();
}
