/*
 * Enlarges packed pixel rows by a whole factor. For each source row, replicatePixels has widenRow
 * write the first output row of the block, zeroes its padding, then copies the finished line for
 * the rest of the block. Pixels are moved as plain bytes, so channel order plays no part.
 */
#include "images/PixelReplication.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The first row of a block: each pixel written scale times.
void widenRow(const unsigned char* source, int width, int pixelBytes, int scale, unsigned char* out)
{
    if (pixelBytes == 4) {
        // The server's usual layout: one 32-bit store per device pixel.
        for (int x = 0; x < width; ++x, source += 4) {
            // Loaded with memcpy because the source bytes need not be aligned for a uint32_t.
            uint32_t pixel;
            std::memcpy(&pixel, source, 4);
            for (int copy = 0; copy < scale; ++copy, out += 4)
                std::memcpy(out, &pixel, 4);
        }
        return;
    }
    for (int x = 0; x < width; ++x, source += pixelBytes)
        for (int copy = 0; copy < scale; ++copy, out += pixelBytes)
            std::memcpy(out, source, static_cast<size_t>(pixelBytes));
}

} // namespace

PixelBuffer replicatePixels(const unsigned char* pixels, int width, int height, int pixelBytes,
    int lineBytes, int scale, int scaledLineBytes)
{
    if (!pixels || width < 1 || height < 1 || pixelBytes < 1 || scale < 1)
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(pixelBytes);
    const size_t scaledRowBytes = rowBytes * static_cast<size_t>(scale);
    // Lines shorter than their pixels are refused, which also keeps the unsigned padding length,
    // line - scaledRowBytes, from wrapping.
    if (static_cast<size_t>(lineBytes) < rowBytes
        || static_cast<size_t>(scaledLineBytes) < scaledRowBytes)
        return nullptr;
    const size_t line = static_cast<size_t>(scaledLineBytes);
    PixelBuffer enlarged = newPixelBuffer(line * static_cast<size_t>(height) * scale);
    for (int y = 0; y < height; ++y) {
        unsigned char* first = enlarged.get() + line * static_cast<size_t>(y) * scale;
        widenRow(pixels + static_cast<size_t>(lineBytes) * y, width, pixelBytes, scale, first);
        // The buffer starts uninitialised, so the padding is cleared before the copies below,
        // which take the whole line with it.
        std::memset(first + scaledRowBytes, 0, line - scaledRowBytes);
        // The other rows of the block repeat the first one.
        for (int row = 1; row < scale; ++row)
            std::memcpy(first + line * static_cast<size_t>(row), first, line);
    }
    return enlarged;
}
