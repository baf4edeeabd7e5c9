/*
 * Turns one table change into picture moves. show() ends whatever still runs, queues a glide for a
 * played card and a slide per seat for a taken trick, then starts them as one motion. When that
 * motion ends, landed() puts the glided card on its place and tells the owner. landing carries the
 * place from show() to landed(), with -1 meaning that nothing is to land.
 */
#include "CardMoves.h"

#include "controls/MyImage.h"
#include "toolkit/Form.h"

CardMoves::CardMoves(Form& onForm, TableView& onView, CardLanded landed)
    : form(onForm)
    , view(onView)
    , onLanded(landed)
    , motion(onForm)
{
}

void CardMoves::setEnabled(bool on)
{
    // Ends the moves while the back buffer they are drawn over is still on; a card in flight lands
    // before the option goes off.
    if (!on)
        finish();
    enabled = on;
    form.setBackBuffered(on);
}

bool CardMoves::landsLater(const TableChange& change) const
{
    // A card whose trick is collected in the same change never lands, because its trick place is
    // to end up empty.
    return enabled && view.isAttached() && change.cardPlayed && !change.trickCollected;
}

Point CardMoves::placePosition(Place place) const
{
    MyImage* image = view.place(place);
    // A place without an image counts as the origin, which spares the callers a null check.
    return image ? image->getPosition() : Point {};
}

// Part of the way from the taker's trick place to the middle of its hand
// (of its ten places, wherever a sorted row put each card).
Point CardMoves::slideTarget(Seat taker) const
{
    const Point from = placePosition(trickPlaceOf(taker));
    Point hand {};
    for (Place place = firstSlotOf(taker); place < firstSlotOf(taker) + handSize; ++place) {
        hand.x += placePosition(place).x;
        hand.y += placePosition(place).y;
    }
    hand = { hand.x / handSize, hand.y / handSize };
    // Multiplying before dividing keeps the integer percentage from becoming 0: from x 100 to a
    // hand middle of 300 gives 100 + 200 * 70 / 100 = 240.
    return { from.x + (hand.x - from.x) * trickSlidePercent / 100,
        from.y + (hand.y - from.y) * trickSlidePercent / 100 };
}

void CardMoves::addGlide(const CardMove& move)
{
    PictureMove glide;
    glide.picture = view.picture(pictureIdOf(move.card));
    glide.from = placePosition(move.handPlace);
    glide.to = placePosition(move.trickPlace);
    glide.duration = cardMoveMilliseconds;
    motion.add(glide);
}

// The cards lie on their places until startAt (the glide of the card that
// completed the trick ends then), then slide together.
void CardMoves::addSlide(const TableChange& change, int startAt)
{
    const Point target = slideTarget(change.trickWinner);
    for (int i = 0; i < seatCount; ++i) {
        const Place place = firstTrickPlace + i;
        PictureMove slide;
        slide.picture = view.picture(pictureIdOf(change.trickCards[i]));
        slide.from = placePosition(place);
        slide.to = target;
        // The card that completed the trick is still gliding until startAt (200 ms), so its
        // sliding picture stays hidden until then, or the card would show twice. The other three
        // appear at 0, covering their places while they wait.
        slide.appearAt = change.cardPlayed && change.move.trickPlace == place ? startAt : 0;
        slide.startAt = startAt;
        slide.duration = cardMoveMilliseconds;
        motion.add(slide);
    }
}

void CardMoves::beforeChange(const TableChange& change)
{
    if (change.cardPlayed || change.trickCollected || change.dealt || change.tableReset
        || change.matchStarted || change.handScored || change.matchEnded)
        finish();
}

void CardMoves::show(const TableChange& change)
{
    if (!enabled || !view.isAttached() || (!change.cardPlayed && !change.trickCollected))
        return;
    // The old motion must end before landing is overwritten below, or the place its card was to
    // land on would be lost.
    finish();
    if (change.cardPlayed)
        addGlide(change.move);
    // The hand's last trick goes under the score panel at once.
    if (change.trickCollected && change.trickWinner >= 1 && !change.handScored)
        addSlide(change, change.cardPlayed ? cardMoveMilliseconds : 0);
    landing = landsLater(change) ? change.move.trickPlace : -1;
    motion.start(landed, this);
}

void CardMoves::landed(void* data)
{
    CardMoves* moves = static_cast<CardMoves*>(data);
    const Place place = moves->landing;
    // Cleared first, so that a motion ending again from the calls below finds nothing to land.
    moves->landing = -1;
    if (place < 0)
        return;
    moves->view.landPlayedCard(place);
    if (moves->onLanded)
        moves->onLanded(moves->form);
}
