/*
 * Checks the palette-image decoder with small hand-made buffers, whose decoded colours reveal
 * their palette index, and with eight built-in glyphs that are compared pixel by pixel with
 * character maps. In both cases a buffer starts with 16 three-byte palette entries, and rows of
 * packed 4-bit indices follow. The decoder returns three bytes per pixel, top row first, in an
 * array the tests own. On and off, enabled and disabled glyphs share a map, so the colour expected
 * in a cell depends on the map, the variant's palette and its mark index together.
 */
#include <gtest/gtest.h>

#include "images/Glyphs.h"
#include "images/PaletteImage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A palette whose entry i is (i, 16 + i, 32 + i), so every decoded colour names
// its index.
static std::vector<unsigned char> indexPalette()
{
    // The palette fills 16 * 3 = 48 bytes and has to come first, because the caller appends the
    // stored rows straight after it.
    std::vector<unsigned char> data;
    for (int i = 0; i < 16; ++i) {
        data.push_back(static_cast<unsigned char>(i));
        data.push_back(static_cast<unsigned char>(16 + i));
        data.push_back(static_cast<unsigned char>(32 + i));
    }
    return data;
}

// Palette indices of a decoded buffer, top row first.
static std::vector<int> decodedIndices(
    int width, int height, const std::vector<unsigned char>& data)
{
    std::unique_ptr<unsigned char[]> rgb(decodePaletteImage(width, height, data.data()));
    std::vector<int> indices;
    for (int p = 0; p < width * height; ++p) {
        const unsigned char* c = rgb.get() + 3 * p;
        // Comparing the second and third bytes with the first catches swapped channels, so the
        // first byte alone can then serve as the index. Index 5 must decode to 5, 21, 37.
        EXPECT_EQ(c[1], c[0] + 16);
        EXPECT_EQ(c[2], c[0] + 32);
        indices.push_back(c[0]);
    }
    return indices;
}

TEST(PaletteImage, DecodesSmallImagesRowOrderAndOddWidths)
{
    struct Case {
        const char* what;
        int width, height;
        std::vector<unsigned char> rows;
        std::vector<int> expected;
    };
    // In the 3 by 2 case the stored row 0x12 0x30 holds 1, 2, 3 and a spare nibble, and is the
    // bottom row; 0x45 0x6F holds 4, 5, 6 and comes out on top. Each stored row starts on a fresh
    // byte, so three pixels take two bytes.
    const std::vector<Case> cases = {
        { "odd width ignores the trailing nibble", 3, 1, { 0x12, 0x3F }, { 1, 2, 3 } },
        { "first stored row is the bottom row", 2, 2, { 0x11, 0x22 }, { 2, 2, 1, 1 } },
        { "width 1 uses only the high nibble", 1, 3, { 0x5A, 0x6B, 0x7C }, { 7, 6, 5 } },
        { "odd width over several rows", 3, 2, { 0x12, 0x30, 0x45, 0x6F }, { 4, 5, 6, 1, 2, 3 } },
        { "even width, both nibbles", 4, 1, { 0xAB, 0xCD }, { 10, 11, 12, 13 } },
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> data = indexPalette();
        data.insert(data.end(), c.rows.begin(), c.rows.end());
        // The size has to agree before decoding, since the decoder gets a bare pointer and no
        // length. For 3 by 2 it is 48 + 2 * 2 = 52.
        ASSERT_EQ(static_cast<int>(data.size()), paletteImageSize(c.width, c.height)) << c.what;
        EXPECT_EQ(decodedIndices(c.width, c.height, data), c.expected) << c.what;
    }
}

// The glyph pictures as seen, top row first. F is the face, T the tick, D the
// dot; the other characters are palette indices.
static const char* const checkMap[20] = {
    "22222222222222222224",
    "21111111111111111134",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFTTFF34",
    "21FFFFFFFFFFFTTTFF34",
    "21FFFTTFFFFFTTTFFF34",
    "21FFFTTTFFFTTTFFFF34",
    "21FFFFTTTFTTTFFFFF34",
    "21FFFFFTTTTTFFFFFF34",
    "21FFFFFFTTTFFFFFFF34",
    "21FFFFFFFTFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "21FFFFFFFFFFFFFFFF34",
    "23333333333333333334",
    "44444444444444444444",
};
// Digits stay the same index in every variant; only F and D change with the state. The picture
// fills rows 2 to 15, and the blank rows around it must decode to index 0.
static const char* const optionMap[20] = {
    "00000000000000000000",
    "00000000000000000000",
    "00000002222220000000",
    "00000022111122000000",
    "00000211FFFF11200000",
    "000021FFFFFFFF350000",
    "000221FFDDDDFF355000",
    "00021FFDDDDDDFF35000",
    "00021FFDDDDDDFF35000",
    "00021FFDDDDDDFF35000",
    "00021FFDDDDDDFF35000",
    "000221FFDDDDFF355000",
    "000021FFFFFFFF350000",
    "00000233FFFF33500000",
    "00000055333355000000",
    "00000005555550000000",
    "00000000000000000000",
    "00000000000000000000",
    "00000000000000000000",
    "00000000000000000000",
};

using Rgb = std::vector<int>;

static std::map<int, Rgb> basePalette(bool option, bool disabled)
{
    Rgb white { 255, 255, 255 };
    std::map<int, Rgb> palette
        = { { 0, { 0, 0, 0 } }, { 1, { 66, 66, 66 } }, { 2, { 132, 132, 132 } },
              { 3, { 214, 214, 206 } }, { 4, white }, { 5, { 155, 155, 155 } } };
    // Entry 5 is grey where it is drawn: as the shading of the option ring in both states, and as
    // the face of a disabled check glyph. An enabled check glyph has no use for it, so there it is
    // white like the other spare entries.
    if (!option && !disabled)
        palette[5] = white;
    if (option)
        palette[6] = { 1, 1, 1 };
    return palette;
}

// One glyph and how to read its map: option selects the map and adds palette entry 6, and disabled
// moves the face from entry 4 to entry 5.
struct GlyphCase {
    const char* name;
    const unsigned char* data;
    bool option;
    bool disabled;
    int mark; // palette index of the tick or the dot; -1 = the face
};

TEST(PaletteImage, EveryGlyphMatchesItsPixelMap)
{
    const GlyphCase cases[] = {
        { "checkGlyphOn", checkGlyphOn, false, false, 0 },
        { "checkGlyphOnDisabled", checkGlyphOnDisabled, false, true, 1 },
        { "checkGlyphOff", checkGlyphOff, false, false, -1 },
        { "checkGlyphOffDisabled", checkGlyphOffDisabled, false, true, -1 },
        { "optionGlyphOn", optionGlyphOn, true, false, 6 },
        { "optionGlyphOnDisabled", optionGlyphOnDisabled, true, true, 1 },
        { "optionGlyphOff", optionGlyphOff, true, false, -1 },
        { "optionGlyphOffDisabled", optionGlyphOffDisabled, true, true, -1 },
    };
    for (const GlyphCase& c : cases) {
        std::unique_ptr<unsigned char[]> rgb(decodePaletteImage(glyphWidth, glyphHeight, c.data));
        std::map<int, Rgb> palette = basePalette(c.option, c.disabled);
        int face = c.disabled ? 5 : 4;
        const char* const* map = c.option ? optionMap : checkMap;
        int mismatches = 0;
        for (int y = 0; y < glyphHeight; ++y) {
            for (int x = 0; x < glyphWidth; ++x) {
                char symbol = map[y][x];
                // Digits turn into their own value here; for a letter the result means nothing and
                // is replaced below. In optionGlyphOnDisabled, D becomes 1 (66, 66, 66) and F
                // becomes 5 (155, 155, 155).
                int index = symbol - '0';
                if (symbol == 'F')
                    index = face;
                else if (symbol == 'T' || symbol == 'D')
                    index = c.mark < 0 ? face : c.mark;
                const unsigned char* p = rgb.get() + 3 * (y * glyphWidth + x);
                // The count rises only when the colours differ and keeps rising past 3, so a
                // broken glyph prints three positions at most while the check after the loops
                // still sees the full total. The at() call throws if a map names an index missing
                // from the palette.
                if (Rgb { p[0], p[1], p[2] } != palette.at(index) && ++mismatches <= 3)
                    ADD_FAILURE() << c.name << " differs at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

TEST(PaletteImage, UnusedPaletteEntriesOfTheGlyphsAreWhite)
{
    const unsigned char* check[]
        = { checkGlyphOn, checkGlyphOff, checkGlyphOnDisabled, checkGlyphOffDisabled };
    for (const unsigned char* glyph : check)
        for (int i = 6; i < 16; ++i)
            EXPECT_EQ(
                Rgb({ glyph[3 * i], glyph[3 * i + 1], glyph[3 * i + 2] }), Rgb({ 255, 255, 255 }));
    const unsigned char* option[]
        = { optionGlyphOn, optionGlyphOff, optionGlyphOnDisabled, optionGlyphOffDisabled };
    // Option glyphs start one entry later than check glyphs, because their entry 6 holds the
    // near-black (1, 1, 1) of the enabled dot.
    for (const unsigned char* glyph : option)
        for (int i = 7; i < 16; ++i)
            EXPECT_EQ(
                Rgb({ glyph[3 * i], glyph[3 * i + 1], glyph[3 * i + 2] }), Rgb({ 255, 255, 255 }));
}
