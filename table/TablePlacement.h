// Where the table's window goes on a screen smaller than the table: the part
// the player cannot do without (the own hand and the buttons) is centred on
// the screen where it fits, and the window never leaves a gap at the screen's
// left or top edge nor beyond its right or bottom edge. Pure arithmetic in
// logical pixels.
#pragma once

#include "toolkit/Geometry.h"

// An area of the table in table coordinates: left and top included, right
// and bottom excluded.
struct TableArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when the table does not fit the screen in width or in height; a screen
// of unknown size (0) is taken to fit.
bool screenSmallerThanTable(Size screen, Size table);

// The window's position on the screen; (0, 0) along an axis where the table
// fits.
Point tablePlacement(Size screen, Size table, TableArea needed);
