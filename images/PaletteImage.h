// The compiled-in picture format: a 16-entry palette (48 bytes, red green blue
// per entry) followed by 4-bit pixel indices, ceil(width / 2) bytes per row,
// rows stored bottom row first, high nibble the left pixel. Width and height
// are not part of the array; every user passes them next to it.
#pragma once

#include "images/PixelBuffer.h"

// Number of bytes of a palette image of the given size, palette included.
int paletteImageSize(int width, int height);

// Decodes a palette image into a new RGB pixel buffer of width x height x 3
// bytes (red, green, blue; rows top-down; no padding). The array length is not checked: data must
// hold paletteImageSize(width, height) bytes. The low nibble of the last byte
// of a row of odd width is not a pixel and is skipped.
PixelBuffer decodePaletteImage(int width, int height, const unsigned char* data);
