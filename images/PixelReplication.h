// Enlarging a picture by a whole number: every pixel becomes a scale x scale
// block of its value, so pixel art stays crisp. It works on rows of pixels of
// any size, so a picture is packed into the server's layout once, at its own
// size, and enlarged afterwards.
#pragma once

#include "images/PixelBuffer.h"

// A new buffer of height x scale rows of
// scaledLineBytes bytes each; every row holds width x scale pixels of
// pixelBytes bytes, and the bytes after them are 0. The source has height
// rows of lineBytes bytes, each starting with width pixels. Null for a null
// buffer, a size or scale below 1, or lines too short for their pixels.
PixelBuffer replicatePixels(const unsigned char* pixels, int width, int height, int pixelBytes,
    int lineBytes, int scale, int scaledLineBytes);
