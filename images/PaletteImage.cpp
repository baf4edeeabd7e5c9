/*
 * Unpacks 4-bit palette pictures into RGB bytes. decodePaletteImage walks the stored rows and
 * gives each to decodeRow, which splits every byte into two palette indices for putColour. Sizing
 * and decoding share rowBytesOf, so they agree on the row length: width 5 takes 3 bytes.
 */
#include "PaletteImage.h"

#include <cstring>

static const int paletteBytes = 48;

static int rowBytesOf(int width)
{
    return width / 2 + width % 2;
}

int paletteImageSize(int width, int height)
{
    return paletteBytes + rowBytesOf(width) * height;
}

static void putColour(unsigned char* target, const unsigned char* palette, int index)
{
    std::memcpy(target, palette + 3 * index, 3);
}

// Writes one stored row into its destination row of the RGB buffer.
static void decodeRow(
    const unsigned char* row, int width, const unsigned char* palette, unsigned char* destination)
{
    int rowBytes = rowBytesOf(width);
    for (int j = 0; j < rowBytes; ++j) {
        putColour(destination + 6 * j, palette, row[j] >> 4);
        // The spare nibble of an odd row must not be written: it would land past the buffer's end
        // for the first stored row, and on an already decoded pixel for later ones.
        bool lastOfOddRow = (width % 2 != 0) && j == rowBytes - 1;
        if (!lastOfOddRow)
            putColour(destination + 6 * j + 3, palette, row[j] & 0x0F);
    }
}

PixelBuffer decodePaletteImage(int width, int height, const unsigned char* data)
{
    unsigned char palette[paletteBytes];
    std::memcpy(palette, data, paletteBytes);
    int rowBytes = rowBytesOf(width);
    PixelBuffer rgb = newPixelBuffer(static_cast<size_t>(width) * height * 3);
    const unsigned char* rows = data + paletteBytes;
    for (int r = 0; r < height; ++r) {
        // Stored row 0 is the bottom one; with height 3 it goes to output row 2.
        unsigned char* destination = rgb.get() + static_cast<size_t>(height - 1 - r) * width * 3;
        decodeRow(rows + static_cast<size_t>(r) * rowBytes, width, palette, destination);
    }
    return rgb;
}
