// The switches of the play aids the table adds on top of its rules, with
// their defaults in one place. The table asks these before each aid acts; an
// options dialog may set them. With every aid off the table behaves exactly
// as its rules and commands alone say.
#pragma once

struct PlayAidSettings {
    // The right button or L held shows the last collected trick.
    bool lastTrickView = true;
    // A bar under each card the rules allow on the player's turn.
    bool playableMarks = true;
    // Arrows, Home and End select a card, Return or space plays it, the
    // digits play a slot of the row; Continue takes the focus.
    bool keyboardPlay = true;
    // CANCEL asks "Abandon this match?" before a running match is dropped.
    bool confirmAbandon = true;
    // The exit and abandon questions open on NO, and Escape closes them.
    bool questionKeys = true;
};
