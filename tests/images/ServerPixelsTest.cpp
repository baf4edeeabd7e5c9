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

// The standard layout is packed by a shorter path; the masks of the same
// layout, packed the general way, must give the same bytes.
TEST(ServerPixels, StandardLayoutMatchesItsMasks)
{
    Bytes rgb;
    for (int i = 0; i < 5 * 3 * 3; ++i)
        rgb.push_back(static_cast<unsigned char>(i * 37 + 11));
    PixelLayout byMasks;
    byMasks.packByMasks = true;
    EXPECT_EQ(packed(rgb, 5, 3, PixelLayout()), packed(rgb, 5, 3, byMasks));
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

// The TrueColor layouts of 15, 16, 24 and 30 bits: each channel scaled to its
// mask's width and put at its position.
TEST(ServerPixels, PixelFromMasksScalesEachChannelToItsMask)
{
    struct Case {
        const char* layout;
        unsigned long red, green, blue;
        long rgb;
        unsigned long pixel;
    };
    const Case cases[] = {
        { "24 bits", 0xFF0000, 0x00FF00, 0x0000FF, 0x077F00, 0x077F00 },
        { "16 bits 565, table green", 0xF800, 0x07E0, 0x001F, 0x077F00, (1UL << 11) | (31UL << 5) },
        { "16 bits 565, white", 0xF800, 0x07E0, 0x001F, 0xFFFFFF, 0xFFFF },
        { "16 bits 565, red", 0xF800, 0x07E0, 0x001F, 0xFF0000, 0xF800 },
        { "15 bits 555, yellow", 0x7C00, 0x03E0, 0x001F, 0xFFFF00, 0x7FE0 },
        { "30 bits, white", 0x3FF00000, 0x000FFC00, 0x000003FF, 0xFFFFFF, 0x3FFFFFFF },
        { "30 bits, table green", 0x3FF00000, 0x000FFC00, 0x000003FF, 0x077F00,
            (28UL << 20) | (509UL << 10) },
        { "blue first", 0x0000FF, 0x00FF00, 0xFF0000, 0x102030, 0x302010 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelFromMasks(c.rgb, c.red, c.green, c.blue), c.pixel) << c.layout;

    EXPECT_TRUE(masksAreWholeBytes(4, 0xFF0000, 0x00FF00, 0x0000FF));
    EXPECT_TRUE(masksAreWholeBytes(3, 0x0000FF, 0x00FF00, 0xFF0000));
    EXPECT_FALSE(masksAreWholeBytes(2, 0xF800, 0x07E0, 0x001F));
    EXPECT_FALSE(masksAreWholeBytes(4, 0x3FF00000, 0x000FFC00, 0x000003FF));
}

TEST(ServerPixels, PacksByMasksInTheImagesByteOrder)
{
    PixelLayout layout;
    layout.bytesPerPixel = 2;
    layout.padBytes = 4;
    layout.packByMasks = true;
    layout.redMask = 0xF800;
    layout.greenMask = 0x07E0;
    layout.blueMask = 0x001F;
    Bytes rgb = { 255, 0, 0, 0, 0, 255, 255, 255, 255 };
    // Three 2-byte pixels padded to 8 bytes, least significant byte first.
    EXPECT_EQ(packed(rgb, 3, 1, layout), (Bytes { 0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0, 0 }));
    layout.mostSignificantFirst = true;
    EXPECT_EQ(packed(rgb, 3, 1, layout), (Bytes { 0xF8, 0x00, 0x00, 0x1F, 0xFF, 0xFF, 0, 0 }));

    PixelLayout deep;
    deep.packByMasks = true;
    deep.redMask = 0x3FF00000;
    deep.greenMask = 0x000FFC00;
    deep.blueMask = 0x000003FF;
    EXPECT_EQ(packed({ 255, 255, 0 }, 1, 1, deep), (Bytes { 0x00, 0xFC, 0xFF, 0x3F }));
}

TEST(ServerPixels, KeyedMergeByMasksComparesWholePixels)
{
    PixelLayout layout;
    layout.bytesPerPixel = 2;
    layout.padBytes = 2;
    layout.packByMasks = true;
    layout.redMask = 0xF800;
    layout.greenMask = 0x07E0;
    layout.blueMask = 0x001F;
    // Pixel 0 is the key (pure blue, 0x001F), pixel 1 is not.
    Bytes image = { 0x1F, 0x00, 0x00, 0xF8 };
    Bytes under = { 0x34, 0x12, 0x78, 0x56 };
    mergeKeyedPixels(image.data(), 4, under.data(), 4, 2, 1, layout, 0x0000FF);
    EXPECT_EQ(image, (Bytes { 0x34, 0x12, 0x00, 0xF8 }));
}
