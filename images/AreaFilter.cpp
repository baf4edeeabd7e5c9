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

// The weighted sums of every result pixel's channels, rows widened first and
// then columns; the source has channels values a pixel.
std::vector<uint64_t> weightedSums(const std::vector<uint64_t>& source, int channels, int width,
    int height, int newWidth, int newHeight)
{
    const auto columns = axisTaps(width, newWidth);
    const auto rows = axisTaps(height, newHeight);
    const size_t line = static_cast<size_t>(width) * channels;
    const size_t wideLine = static_cast<size_t>(newWidth) * channels;
    std::vector<uint64_t> widened(wideLine * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint64_t* row = source.data() + line * static_cast<size_t>(y);
        uint64_t* out = widened.data() + wideLine * static_cast<size_t>(y);
        for (int x = 0; x < newWidth; ++x, out += channels)
            for (const Tap& tap : columns[static_cast<size_t>(x)])
                for (int c = 0; c < channels; ++c)
                    out[c] += uint64_t { tap.weight } * row[tap.source * channels + c];
    }
    std::vector<uint64_t> sums(wideLine * static_cast<size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        uint64_t* out = sums.data() + wideLine * static_cast<size_t>(y);
        for (const Tap& tap : rows[static_cast<size_t>(y)]) {
            const uint64_t* from = widened.data() + wideLine * static_cast<size_t>(tap.source);
            for (size_t x = 0; x < wideLine; ++x)
                out[x] += tap.weight * from[x];
        }
    }
    return sums;
}

bool validSizes(const unsigned char* rgb, int width, int height, int newWidth, int newHeight)
{
    return rgb && width >= 1 && height >= 1 && newWidth >= 1 && newHeight >= 1;
}

} // namespace

PixelBuffer areaFilter(const unsigned char* rgb, int width, int height, int newWidth, int newHeight)
{
    if (!validSizes(rgb, width, height, newWidth, newHeight))
        return nullptr;
    const size_t count = static_cast<size_t>(width) * height * 3;
    const std::vector<uint64_t> source(rgb, rgb + count);
    const std::vector<uint64_t> sums = weightedSums(source, 3, width, height, newWidth, newHeight);
    // Every result pixel's weights add up to the source's area.
    const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    PixelBuffer result = newPixelBuffer(sums.size());
    for (size_t i = 0; i < sums.size(); ++i)
        result[i] = static_cast<unsigned char>((sums[i] + total / 2) / total);
    return result;
}

PixelBuffer areaFilterKeyed(const unsigned char* rgb, int width, int height, int newWidth,
    int newHeight, uint32_t keyColour)
{
    if (!validSizes(rgb, width, height, newWidth, newHeight))
        return nullptr;
    const unsigned char key[3] = { static_cast<unsigned char>(keyColour >> 16),
        static_cast<unsigned char>(keyColour >> 8), static_cast<unsigned char>(keyColour) };
    // Each pixel's colour counts with the pixel's cover (1, 0 for the key),
    // and the cover itself is the fourth channel.
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<uint64_t> source(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* pixel = rgb + i * 3;
        if (pixel[0] == key[0] && pixel[1] == key[1] && pixel[2] == key[2])
            continue;
        source[i * 4] = pixel[0];
        source[i * 4 + 1] = pixel[1];
        source[i * 4 + 2] = pixel[2];
        source[i * 4 + 3] = 1;
    }
    const std::vector<uint64_t> sums = weightedSums(source, 4, width, height, newWidth, newHeight);
    const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const size_t newPixels = static_cast<size_t>(newWidth) * newHeight;
    PixelBuffer result = newPixelBuffer(newPixels * 3);
    for (size_t i = 0; i < newPixels; ++i) {
        const uint64_t* sum = sums.data() + i * 4;
        unsigned char* out = result.get() + i * 3;
        const uint64_t cover = sum[3];
        if (2 * cover <= total) {
            std::copy(key, key + 3, out);
            continue;
        }
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>((2 * sum[c] + cover) / (2 * cover));
        // A mean of other colours that rounds to the key would vanish.
        if (std::equal(out, out + 3, key))
            out[2] = static_cast<unsigned char>(key[2] == 255 ? 254 : key[2] + 1);
    }
    return result;
}
