// The 41 compiled-in card pictures, palette images of cardWidth x cardHeight
// pixels in the standard 16-colour palette. Entry 0 is the card back, entry v
// (1 to 40) the face of card number v. Read-only; never freed.
#pragma once

extern const int cardWidth;
extern const int cardHeight;
extern const unsigned char* const cardImages[41];
