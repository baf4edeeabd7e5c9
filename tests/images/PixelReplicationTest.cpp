/*
 * Checks that enlarging a picture turns each pixel into a square block of copies, that unusable
 * arguments give null, and that enlarging and packing can be done in either order. The first check
 * has its expected bytes written out; the last sends one random picture along both paths and
 * compares the results, row padding included.
 */
#include <gtest/gtest.h>

#include "images/PixelReplication.h"
#include "images/ServerPixels.h"

#include <cstdlib>
#include <memory>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

// The buffer is often a temporary that dies with the calling expression, so its bytes are copied
// out. Null gives an empty vector; otherwise size must not exceed what the buffer holds.
Bytes copyOf(const PixelBuffer& data, size_t size)
{
    return data ? Bytes(data.get(), data.get() + size) : Bytes();
}

// A fixed seed gives the same bytes on each run with the same C library, so a failure can be
// repeated.
Bytes randomRgb(int width, int height, unsigned seed)
{
    std::srand(seed);
    Bytes rgb(static_cast<size_t>(width) * height * 3);
    for (unsigned char& byte : rgb)
        byte = static_cast<unsigned char>(std::rand());
    return rgb;
}

PixelLayout layoutOf(int bytesPerPixel, bool byMasks)
{
    PixelLayout layout;
    layout.bytesPerPixel = bytesPerPixel;
    if (bytesPerPixel == 3) {
        layout.red = 0;
        layout.green = 1;
        layout.blue = 2;
    }
    if (byMasks) {
        // A 16-bit screen: five, six and five bits.
        layout.packByMasks = true;
        layout.redMask = 0xF800;
        layout.greenMask = 0x07E0;
        layout.blueMask = 0x001F;
    }
    return layout;
}

} // namespace

TEST(PixelReplication, EachPixelBecomesABlockAndThePaddingStaysZero)
{
    // Two 2-byte pixels on a row of 6 bytes, enlarged 3 times into rows of 14.
    const Bytes source = { 1, 2, 3, 4, 9, 9 };
    // The two 9s are source row padding and must not be copied. The enlarged pixels fill 2 * 3 * 2
    // = 12 bytes, which leaves 2 zero bytes in the row of 14.
    const Bytes row = { 1, 2, 1, 2, 1, 2, 3, 4, 3, 4, 3, 4, 0, 0 };
    Bytes expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(copyOf(replicatePixels(source.data(), 2, 1, 2, 6, 3, 14), 14 * 3), expected);
}

TEST(PixelReplication, RefusesWhatItCannotHold)
{
    // Each call spoils one argument of an otherwise valid request. A source row needs 2 * 4 = 8
    // bytes, so 7 is refused; an enlarged row needs 2 * 2 * 4 = 16, so 15 is refused.
    const Bytes source(16, 7);
    EXPECT_EQ(replicatePixels(nullptr, 2, 2, 4, 8, 2, 16), nullptr);
    EXPECT_EQ(replicatePixels(source.data(), 0, 2, 4, 8, 2, 16), nullptr);
    EXPECT_EQ(replicatePixels(source.data(), 2, 2, 4, 8, 0, 16), nullptr);
    EXPECT_EQ(replicatePixels(source.data(), 2, 2, 4, 7, 2, 16), nullptr);
    EXPECT_EQ(replicatePixels(source.data(), 2, 2, 4, 8, 2, 15), nullptr);
}

// Packing a picture and then enlarging it gives the bytes of enlarging the
// colours first and packing the large picture: the server sees the same image
// in every layout and at every scale.
TEST(PixelReplication, PackThenEnlargeEqualsEnlargeThenPack)
{
    const int width = 7, height = 5;
    const Bytes rgb = randomRgb(width, height, 11);
    struct Case {
        int bytesPerPixel;
        bool byMasks;
    };
    for (Case c : { Case { 4, false }, Case { 3, false }, Case { 2, true } }) {
        PixelLayout layout = layoutOf(c.bytesPerPixel, c.byMasks);
        for (int scale = 1; scale <= 4; ++scale) {
            SCOPED_TRACE(testing::Message() << c.bytesPerPixel << " bytes, scale " << scale);
            // The large row is padded afresh instead of multiplying the padded small row. With
            // 3-byte pixels at scale 2, 42 bytes pad to 44, while the small row of 24 doubled
            // would give 48.
            const int big = paddedLineBytes(width * scale, layout);
            Bytes largeRgb = copyOf(replicatePixels(rgb.data(), width, height, 3, width * 3, scale,
                                        width * 3 * scale),
                static_cast<size_t>(width) * 3 * scale * height * scale);
            Bytes enlargeThenPack = copyOf(
                packServerPixels(largeRgb.data(), width * scale, height * scale, layout),
                static_cast<size_t>(big) * height * scale);
            std::unique_ptr<unsigned char[]> packed(
                packServerPixels(rgb.data(), width, height, layout));
            Bytes packThenEnlarge = copyOf(replicatePixels(packed.get(), width, height,
                                               layout.bytesPerPixel,
                                               paddedLineBytes(width, layout), scale, big),
                static_cast<size_t>(big) * height * scale);
            EXPECT_EQ(packThenEnlarge, enlargeThenPack);
        }
    }
}
