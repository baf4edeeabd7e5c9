#include "images/PixelReplication.h"

#include <cstddef>
#include <cstring>

unsigned char* replicatePixels(const unsigned char* rgb, int width, int height, int scale)
{
    if (!rgb || width < 1 || height < 1 || scale < 1)
        return nullptr;
    const size_t sourceLine = static_cast<size_t>(width) * 3;
    const size_t line = sourceLine * static_cast<size_t>(scale);
    unsigned char* enlarged = new unsigned char[line * static_cast<size_t>(height) * scale];
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = rgb + sourceLine * static_cast<size_t>(y);
        unsigned char* first = enlarged + line * static_cast<size_t>(y) * scale;
        unsigned char* out = first;
        for (int x = 0; x < width; ++x, source += 3)
            for (int copy = 0; copy < scale; ++copy, out += 3) {
                out[0] = source[0];
                out[1] = source[1];
                out[2] = source[2];
            }
        // The other rows of the block repeat the first one.
        for (int row = 1; row < scale; ++row)
            std::memcpy(first + line * static_cast<size_t>(row), first, line);
    }
    return enlarged;
}
