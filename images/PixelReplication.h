// Enlarging an RGB pixel buffer by a whole number: every pixel becomes a
// scale x scale block of its colour, so pixel art stays crisp.
#pragma once

// A newly allocated buffer of (width x scale) x (height x scale) RGB pixels,
// rows top-down (free it with delete[]); null for a null buffer, a size below
// 1 or a scale below 1.
unsigned char* replicatePixels(const unsigned char* rgb, int width, int height, int scale);
