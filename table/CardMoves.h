// CardMoves: the cards that move on the table while "Animate cards" is on
// (GameOptions::animateCards). A played card glides from its hand place (the
// human's row, a computer's fan) to its trick place, and a taken trick
// slides from the trick places towards the seat that took it. The option
// also gives the table form its back buffer (Form::setBackBuffered), over
// whose whole frames the moving cards are laid (toolkit/PictureMotion).
//
// The engine never waits for a move. Each lasts cardMoveMilliseconds, well
// inside the shortest pause of the turn step, and the next change of the
// places (beforeChange, called first by the show code) or any key or press
// (the event loop) ends it at once in its end state: the cards, the tricks and
// the step's ticks are those of the table without moves. While a played
// card glides its trick place stays empty; it lands when the glide ends.
// The last trick of a hand does not slide: the score panel shows at once.
#pragma once

#include "TableView.h"
#include "rules/TableChange.h"
#include "toolkit/PictureMotion.h"

class Form;

constexpr int cardMoveMilliseconds = 200;
// How far towards the middle of the taker's hand a taken trick slides, in
// percent of the way from the taker's trick place.
constexpr int trickSlidePercent = 70;

// Told when a gliding card has landed on its trick place, so that what the
// aids draw on the places (the taker's frame) is drawn over it again.
using CardLanded = void (*)(Form& form);

class CardMoves {
public:
    CardMoves(Form& form, TableView& view, CardLanded onLanded);

    // Follows the option: moves on or off, and with them the back buffer.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    // True when the change's played card lands after a glide: the view
    // leaves its trick place empty until then.
    bool landsLater(const TableChange& change) const;
    // After the view has shown the change: the moves it makes.
    void show(const TableChange& change);
    // Whatever moves arrives now.
    void finish() { motion.finish(); }
    // Before the view shows a change: a change of the places or the panel
    // ends the moves first; a tick that changed nothing leaves them going.
    void beforeChange(const TableChange& change);
    bool isMoving() const { return motion.isRunning(); }
    PictureMotion& getMotion() { return motion; }

private:
    static void landed(void* data);
    Point placePosition(Place place) const;
    Point slideTarget(Seat taker) const;
    void addGlide(const CardMove& move);
    void addSlide(const TableChange& change, int startAt);

    Form& form;
    TableView& view;
    CardLanded onLanded;
    PictureMotion motion;
    bool enabled = false;
    // The trick place whose card lands when the motion ends, -1.
    Place landing = -1;
};
