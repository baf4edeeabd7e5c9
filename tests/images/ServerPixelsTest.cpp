#include <gtest/gtest.h>

#include "images/ServerPixels.h"

#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

static Bytes packed(const Bytes& rgb, int width, int height, const PixelLayout& layout)
{
    std::unique_ptr<unsigned char[]> pixels(packServerPixels(rgb.data(), width, height, layout));
    return Bytes(pixels.get(), pixels.get() + paddedLineBytes(width, layout) * height);
}

TEST(ServerPixels, PacksRedThenBlueIntoTheStandardLayout)
{
    Bytes rgb = { 255, 0, 0, 0, 0, 255 };
    EXPECT_EQ(packed(rgb, 2, 1, PixelLayout()),
        (Bytes { 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00 }));
}

TEST(ServerPixels, PadsRowsAndHonoursOtherChannelOrders)
{
    // Three-byte pixels with red first and a 32-bit pad: a 3-pixel row of
    // 9 bytes is padded to 12, and the padding stays zero.
    PixelLayout layout;
    layout.bytesPerPixel = 3;
    layout.red = 0;
    layout.green = 1;
    layout.blue = 2;
    EXPECT_EQ(paddedLineBytes(3, layout), 12);
    EXPECT_EQ(paddedLineBytes(4, layout), 12);
    Bytes rgb = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    EXPECT_EQ(packed(rgb, 3, 2, layout),
        (Bytes {
            1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0 }));
    // Four-byte pixels never need padding.
    for (int width = 1; width < 9; ++width)
        EXPECT_EQ(paddedLineBytes(width, PixelLayout()), width * 4);
}

TEST(ServerPixels, FormatWarningsNameEachDeviationInOrder)
{
    EXPECT_TRUE(formatWarnings(ProbedFormat()).empty());
    ProbedFormat odd;
    odd.format = 1;
    odd.depth = 16;
    odd.bitsPerPixel = 16;
    odd.byteOrder = 1;
    EXPECT_EQ(formatWarnings(odd),
        (std::vector<std::string> { "WARNING img->format: 1", "WARNING img->depth: 16",
            "WARNING img->bits_per_pixel: 16", "WARNING img->byte_order: 1" }));
    ProbedFormat rest;
    rest.xOffset = 3;
    rest.bitmapPad = 8;
    rest.bitmapUnit = 16;
    rest.bitmapBitOrder = 1;
    EXPECT_EQ(formatWarnings(rest),
        (std::vector<std::string> { "WARNING img->xoffset: 3", "WARNING img->bitmap_pad: 8",
            "WARNING img->bitmap_unit: 16", "WARNING img->bitmap_bit_order: 1" }));
}

TEST(ServerPixels, ChannelSearchAndItsWarnings)
{
    PixelLayout standard;
    const unsigned char little[] = { 118, 59, 207, 0 };
    EXPECT_TRUE(findChannels(little, 4, standard));
    EXPECT_EQ(standard.red, 2);
    EXPECT_EQ(standard.green, 1);
    EXPECT_EQ(standard.blue, 0);
    EXPECT_TRUE(channelWarnings(standard, true).empty());

    PixelLayout big;
    const unsigned char bigEndian[] = { 0, 207, 59, 118 };
    EXPECT_TRUE(findChannels(bigEndian, 4, big));
    EXPECT_EQ(channelWarnings(big, true),
        (std::vector<std::string> { "WARNING MyImage::ixRosso: 1", "WARNING MyImage::ixVerde: 2",
            "WARNING MyImage::ixBlu: 3" }));

    // Only the bytes of one pixel are searched; a missing channel keeps its
    // old position and all three are reported.
    PixelLayout partial;
    const unsigned char twoBytes[] = { 59, 0, 207, 118 };
    EXPECT_FALSE(findChannels(twoBytes, 2, partial));
    EXPECT_EQ(partial.green, 0);
    EXPECT_EQ(partial.red, 2);
    EXPECT_EQ(channelWarnings(partial, false),
        (std::vector<std::string> { "WARNING MyImage::ixRosso: 2", "WARNING MyImage::ixVerde: 0",
            "WARNING MyImage::ixBlu: 0" }));
}

TEST(ServerPixels, KeyedMergeTakesTheBackgroundOnlyWhereTheKeyIs)
{
    PixelLayout layout;
    // Two rows of two pixels; the image line has 4 bytes of slack.
    Bytes image
        = { 0, 0, 0, 0, 0x10, 0x20, 0x30, 0, 9, 9, 9, 9, 0, 0, 1, 0, 0, 0, 0, 7, 9, 9, 9, 9 };
    Bytes under = { 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0x0A, 0x0B, 0x0C, 0 };
    mergeKeyedPixels(image.data(), 12, under.data(), 8, 2, 2, layout, 0);
    EXPECT_EQ(image,
        (Bytes { 0, 0, 0xFF, 0, 0x10, 0x20, 0x30, 0, 9, 9, 9, 9, 0, 0, 1, 0, 0x0A, 0x0B, 0x0C, 7, 9,
            9, 9, 9 }));

    // A key colour other than black: 0x302010 is blue 0x10, green 0x20, red 0x30.
    Bytes second = { 0x10, 0x20, 0x30, 0 };
    Bytes behind = { 1, 2, 3, 4 };
    mergeKeyedPixels(second.data(), 4, behind.data(), 4, 1, 1, layout, 0x302010);
    EXPECT_EQ(second, (Bytes { 1, 2, 3, 0 }));
}
