// Resizing a picture to any size by area averaging (a box filter over the
// exact areas): every pixel of the result is the mean of the source pixels
// under it, each weighted by the part of it that the result pixel covers,
// rounded to the nearest. Enlarging by a whole number gives the blocks of
// pixel replication; a uniform area stays exactly its colour, so the edges
// of the card art stay sharp where they meet a pixel edge and blend over one
// pixel where they do not. Exact integer arithmetic, no X.
#pragma once

#include "images/PixelBuffer.h"

#include <cstdint>

// A new RGB buffer (3 bytes a pixel, rows top-down, no padding) of
// newWidth x newHeight pixels from an RGB buffer of width x height; null for
// a null buffer or a size below 1.
PixelBuffer areaFilter(
    const unsigned char* rgb, int width, int height, int newWidth, int newHeight);

// The same for a picture whose pixels of keyColour (0xRRGGBB) are holes that
// show what lies under it: a result pixel is a hole where holes cover half
// of its area or more, else the mean of the other pixels under it, never the
// key colour; so the picture's outline stays sharp and no hole's colour
// blends into its edge.
PixelBuffer areaFilterKeyed(const unsigned char* rgb, int width, int height, int newWidth,
    int newHeight, uint32_t keyColour);
