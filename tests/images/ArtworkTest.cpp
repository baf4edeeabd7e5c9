/*
 * Holds the card and banner pictures compiled into the program against the BMP files under assets,
 * and checks their colours, shapes and sizes. Each picture is one array: 48 palette bytes, then
 * the rows from the bottom up, two pixels to a byte. One list pairs every array with its file,
 * size, palette and permitted indices, and the first two tests walk through it. The pixel helpers
 * turn the stored order into coordinates counted from the top.
 */
#include "images/Banners.h"
#include "images/BmpFile.h"
#include "images/CardImages.h"
#include "tools/artwork/PaletteSourceText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

// clang-format off
static const unsigned char standardPalette[48] = {
    0, 0, 0, 128, 0, 0, 0, 128, 0, 128, 128, 0, 0, 0, 128, 128, 0, 128, 0, 128, 128, 192, 192, 192,
    128, 128, 128, 255, 0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};

// Entries 9 to 15 are all white, so a banner pixel with index 12 would look right on screen; only
// the check of the indices tells it from 9.
static const unsigned char bannerPalette[48] = {
    0, 0, 0, 0, 123, 0, 0, 132, 132, 0, 173, 0, 0, 255, 0, 123, 123, 123, 198, 198, 198, 255, 0, 0,
    255, 247, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255};
// clang-format on

struct CompiledPicture {
    std::string asset;
    int width;
    int height;
    const unsigned char* data;
    const unsigned char* palette;
    // The palette indices the pixels may use. A banner must use every one of them, a card may
    // leave some out.
    std::set<int> indices;
};

static std::vector<CompiledPicture> compiledPictures()
{
    std::set<int> cardIndices = { 0, 2, 3, 4, 7, 8, 9, 11, 12, 14, 15 };
    std::set<int> bannerIndices = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    std::vector<CompiledPicture> pictures;
    // The 41 pictures run from 0 to 40, and their file names take two digits: 7 becomes
    // card07.bmp.
    for (int i = 0; i <= 40; ++i) {
        std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        pictures.push_back({ "assets/cards/card" + number + ".bmp", cardWidth, cardHeight,
            cardImages[i], standardPalette, cardIndices });
    }
    pictures.push_back({ "assets/titlebanner.bmp", titleBannerWidth, titleBannerHeight, titleBanner,
        bannerPalette, bannerIndices });
    pictures.push_back({ "assets/aboutbanner.bmp", aboutBannerWidth, aboutBannerHeight, aboutBanner,
        bannerPalette, bannerIndices });
    return pictures;
}

// Size of a whole array. An odd width rounds up to a full byte and rows have no padding to four
// bytes, unlike in a BMP file: a card of 63 x 101 takes 48 + 32 * 101 = 3280 bytes.
static size_t byteCount(int width, int height)
{
    return 48 + size_t(width / 2 + width % 2) * height;
}

// Palette index of pixel (x, y), y counted from the top, as the picture is seen.
static int indexAt(const unsigned char* data, int width, int height, int x, int y)
{
    int rowBytes = width / 2 + width % 2;
    // The bottom row is stored first, so y = 0 in a picture 101 high reads stored row 100. The
    // left pixel of a pair is the high half of the byte: x = 5 is the low half of byte 2.
    unsigned char byte = data[48 + size_t(height - 1 - y) * rowBytes + x / 2];
    return x % 2 == 0 ? byte >> 4 : byte & 15;
}

static std::string colourAt(const unsigned char* data, int width, int height, int x, int y)
{
    int index = indexAt(data, width, height, x, y);
    return std::string(reinterpret_cast<const char*>(data + 3 * index), 3);
}

// The length is given because the text begins with a zero byte, at which a plain literal would end
// and leave an empty string.
static const std::string green("\x00\x80\x00", 3);
static const std::string white("\xFF\xFF\xFF", 3);

TEST(Artwork, CompiledPicturesMatchTheirBmpFiles)
{
    TempDir dir;
    for (const CompiledPicture& picture : compiledPictures()) {
        std::string copy = dir.file("picture.bmp");
        // The reader writes its source text beside its input, as path + ".c", so it works on a
        // copy and the assets folder stays as it is.
        writeWholeFile(copy, readWholeFile(std::string(PROJECT_SOURCE_DIR) + "/" + picture.asset));
        int width = 0, height = 0;
        std::unique_ptr<unsigned char[]> pixels(readBmp4ToSource(copy, &width, &height));
        ASSERT_TRUE(pixels) << picture.asset;
        PaletteSource source;
        ASSERT_TRUE(parsePaletteSource(readWholeFile(copy + ".c"), source)) << picture.asset;
        EXPECT_EQ(source.width, picture.width) << picture.asset;
        EXPECT_EQ(source.height, picture.height) << picture.asset;
        // Has to be an ASSERT: the memcmp below takes its length from the parsed text and would
        // read past the compiled array if that text were longer.
        ASSERT_EQ(source.bytes.size(), byteCount(picture.width, picture.height)) << picture.asset;
        EXPECT_EQ(std::memcmp(source.bytes.data(), picture.data, source.bytes.size()), 0)
            << picture.asset
            << " differs from the compiled-in array: run tools/artwork/make-artwork.sh";
        // The memcmp covers the text the reader wrote; this loop covers the pixels it returned,
        // which come as three bytes each with the top row first.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(
                    std::string(reinterpret_cast<char*>(&pixels[(size_t(y) * width + x) * 3]), 3),
                    colourAt(picture.data, width, height, x, y))
                    << picture.asset << " pixel " << x << "," << y;
    }
}

TEST(Artwork, PicturesUseOnlyTheirPalettes)
{
    for (const CompiledPicture& picture : compiledPictures()) {
        EXPECT_EQ(std::memcmp(picture.data, picture.palette, 48), 0) << picture.asset;
        std::set<int> used;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                used.insert(indexAt(picture.data, picture.width, picture.height, x, y));
        for (int index : used)
            EXPECT_TRUE(picture.indices.count(index)) << picture.asset << " uses index " << index;
        // Compares addresses, not contents: each list entry points to one of the two static
        // palettes above.
        if (picture.palette == bannerPalette) {
            EXPECT_EQ(used, picture.indices) << picture.asset << " leaves out a banner colour";
        }
    }
}

TEST(Artwork, CardsHaveRoundedCornersAndDistinctFaces)
{
    std::set<std::string> faces;
    for (int card = 0; card <= 40; ++card) {
        const unsigned char* data = cardImages[card];
        // Looks at the four extreme pixels, x 0 and 62 with y 0 and 100, which lie outside the
        // rounded outline.
        for (int x : { 0, cardWidth - 1 })
            for (int y : { 0, cardHeight - 1 })
                EXPECT_EQ(colourAt(data, cardWidth, cardHeight, x, y), green) << "card " << card;
        EXPECT_EQ(colourAt(data, cardWidth, cardHeight, cardWidth / 2, 0), std::string(3, '\0'))
            << "card " << card << " outline";
        // Picture 0 is exempt: only 1 to 40 must be white just inside the corner.
        if (card > 0) {
            EXPECT_EQ(colourAt(data, cardWidth, cardHeight, 2, 2), white) << "card " << card;
        }
        // The set keeps equal arrays once, so a size below 41 at the end means that two pictures
        // are identical byte for byte.
        faces.insert(
            std::string(reinterpret_cast<const char*>(data), byteCount(cardWidth, cardHeight)));
    }
    EXPECT_EQ(faces.size(), 41u) << "two card pictures are the same";
}

// Pins the sizes as plain numbers, so that regenerated artwork cannot change them unnoticed. The
// title banner is twice the about banner in both directions.
TEST(Artwork, BannerSizes)
{
    EXPECT_EQ(titleBannerWidth, 328);
    EXPECT_EQ(titleBannerHeight, 100);
    EXPECT_EQ(aboutBannerWidth, 164);
    EXPECT_EQ(aboutBannerHeight, 50);
    EXPECT_EQ(cardWidth, 63);
    EXPECT_EQ(cardHeight, 101);
}
