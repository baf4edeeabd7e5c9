// Pictures on a screen whose pixels are narrower than the channel offsets
// (a 16-bit screen keeps the offsets 2, 1, 0 in pixels of 2 bytes): packing
// and keyed merging stay inside each pixel and inside the arrays.
#include <gtest/gtest.h>

#include "images/ServerPixels.h"

#include <memory>
#include <vector>

namespace {

PixelLayout twoBytePixels()
{
    PixelLayout layout;
    layout.bytesPerPixel = 2;
    layout.padBytes = 4;
    return layout;
}

TEST(NarrowPixels, PackingLeavesOutTheChannelBeyondThePixel)
{
    const std::vector<unsigned char> rgb = { 10, 20, 30, 40, 50, 60 };
    std::unique_ptr<unsigned char[]> pixels(packServerPixels(rgb.data(), 1, 2, twoBytePixels()));
    const std::vector<unsigned char> packed(pixels.get(), pixels.get() + 8);
    EXPECT_EQ(packed, (std::vector<unsigned char> { 30, 20, 0, 0, 60, 50, 0, 0 }));
}

TEST(NarrowPixels, PackingAFullRowWritesNothingPastTheArray)
{
    PixelLayout layout = twoBytePixels();
    layout.padBytes = 2;
    const std::vector<unsigned char> rgb = { 1, 2, 3, 4, 5, 6 };
    std::unique_ptr<unsigned char[]> pixels(packServerPixels(rgb.data(), 2, 1, layout));
    const std::vector<unsigned char> packed(pixels.get(), pixels.get() + 4);
    EXPECT_EQ(packed, (std::vector<unsigned char> { 3, 2, 6, 5 }));
}

TEST(NarrowPixels, KeyedMergeReadsAndWritesOnlyInsideThePixels)
{
    std::vector<unsigned char> image = { 0, 0, 9, 0 };
    const std::vector<unsigned char> under = { 7, 8, 5, 6 };
    mergeKeyedPixels(image.data(), 4, under.data(), 4, 2, 1, twoBytePixels(), 0);
    EXPECT_EQ(image, (std::vector<unsigned char> { 7, 8, 9, 0 }));
}

} // namespace
