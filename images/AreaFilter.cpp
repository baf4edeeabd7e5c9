#include "images/AreaFilter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The weights of one axis: result pixel d covers the source interval
// [d * from / to, (d + 1) * from / to). Measured in units of 1 / to of a
// source pixel, source pixel s spans [s * to, (s + 1) * to) and result pixel
// d spans [d * from, (d + 1) * from), so every overlap is a whole number and
// the weights of one result pixel add up to from.
struct Tap {
    int source;
    uint32_t weight;
};

std::vector<std::vector<Tap>> axisTaps(int from, int to)
{
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    for (int d = 0; d < to; ++d) {
        const int64_t begin = static_cast<int64_t>(d) * from;
        const int64_t end = begin + from;
        for (int s = static_cast<int>(begin / to); s < from && static_cast<int64_t>(s) * to < end;
             ++s) {
            const int64_t left = std::max<int64_t>(begin, static_cast<int64_t>(s) * to);
            const int64_t right = std::min<int64_t>(end, static_cast<int64_t>(s + 1) * to);
            if (right > left)
                taps[static_cast<size_t>(d)].push_back({ s, static_cast<uint32_t>(right - left) });
        }
    }
    return taps;
}

} // namespace

PixelBuffer areaFilter(const unsigned char* rgb, int width, int height, int newWidth, int newHeight)
{
    if (!rgb || width < 1 || height < 1 || newWidth < 1 || newHeight < 1)
        return nullptr;
    const auto columns = axisTaps(width, newWidth);
    const auto rows = axisTaps(height, newHeight);
    const size_t wideLine = static_cast<size_t>(newWidth) * 3;
    // The rows widened first, as weighted sums (at most 255 x width each),
    // then the columns; one division at the end keeps the result exact.
    std::vector<uint64_t> widened(wideLine * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgb + static_cast<size_t>(y) * width * 3;
        uint64_t* out = widened.data() + wideLine * static_cast<size_t>(y);
        for (int x = 0; x < newWidth; ++x, out += 3)
            for (const Tap& tap : columns[static_cast<size_t>(x)]) {
                const unsigned char* source = row + tap.source * 3;
                out[0] += uint64_t { tap.weight } * source[0];
                out[1] += uint64_t { tap.weight } * source[1];
                out[2] += uint64_t { tap.weight } * source[2];
            }
    }
    const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    PixelBuffer result = newPixelBuffer(wideLine * static_cast<size_t>(newHeight));
    std::vector<uint64_t> sums(wideLine);
    for (int y = 0; y < newHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const Tap& tap : rows[static_cast<size_t>(y)]) {
            const uint64_t* source = widened.data() + wideLine * static_cast<size_t>(tap.source);
            for (size_t x = 0; x < wideLine; ++x)
                sums[x] += tap.weight * source[x];
        }
        unsigned char* out = result.get() + wideLine * static_cast<size_t>(y);
        for (size_t x = 0; x < wideLine; ++x)
            out[x] = static_cast<unsigned char>((sums[x] + total / 2) / total);
    }
    return result;
}
