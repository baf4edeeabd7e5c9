// The trick on the table as the rules read it: the occupied trick places in
// place order seat 1 to 4.
#pragma once

struct TrickView {
    int count = 0;
    // For each occupied place: the rank of its card (10 for rank 10) when the
    // card is of the suit led, 0 for a card of another suit.
    int ranks[4] = {};
    // The seat of each occupied place.
    int seats[4] = {};
};
