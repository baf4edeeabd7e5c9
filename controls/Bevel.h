// The one-pixel 3-D edge that buttons, cells and panels draw around their
// rectangle: the top and left lines in one colour, the right and bottom lines
// in another. Light over dark looks raised; dark over light looks sunken.
#pragma once

#include <cstdint>

class DrawingSurface;

constexpr int64_t bevelWhite = 0xFFFFFF;
constexpr int64_t bevelBlack = 0x000000;

// Draws the edge of the width x height rectangle at (x, y).
void drawBevel(DrawingSurface& surface, int x, int y, int width, int height, int64_t topLeft,
    int64_t bottomRight);
