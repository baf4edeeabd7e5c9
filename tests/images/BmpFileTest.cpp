/*
 * Runs the three BMP readers on small files put together byte by byte in a temporary directory.
 * The expected pixels are written out by hand as red, green, blue with the top row first, while
 * the files store blue, green, red with the bottom row first. The 4-bit reader also writes C
 * source text to path + ".c", which is checked as well. A refusal has to show in several ways at
 * once: a null result, sizes of 0, one line on standard output and no source file.
 */
#include "images/BmpFile.h"

#include "TestSupport.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// clang-format off
static const unsigned char standardPalette[16][3] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
    {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255},
    {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
// clang-format on

static void put32(std::string& bytes, size_t offset, uint32_t value)
{
    // Lowest byte first, as BMP fields are stored: 1079 = 0x437 becomes 37 04 00 00. The string
    // must already reach to offset + 4.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A BMP file: the 54-byte header, palette entries (r, g, b triples written as
// b, g, r, 0) and the stored rows exactly as given, padding included.
static std::string bmpBytes(int width, int height,
    const std::vector<std::vector<unsigned char>>& palette, const std::string& rows)
{
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (const auto& entry : palette)
        bytes += std::string { char(entry[2]), char(entry[1]), char(entry[0]), '\0' };
    put32(bytes, 2, uint32_t(bytes.size() + rows.size()));
    // Where the rows start, taken while the string holds only header and palette: 54 without a
    // palette, 54 + 16 * 4 = 118 with sixteen colours. The header's bit depth stays 0, so in these
    // tests the choice of reader alone says how the rows are to be read.
    put32(bytes, 10, uint32_t(bytes.size()));
    put32(bytes, 14, 40);
    put32(bytes, 18, uint32_t(width));
    put32(bytes, 22, uint32_t(height));
    return bytes + rows;
}

static std::vector<std::vector<unsigned char>> sixteenColours()
{
    std::vector<std::vector<unsigned char>> palette;
    for (const auto& entry : standardPalette)
        palette.push_back({ entry[0], entry[1], entry[2] });
    return palette;
}

static std::string pixelsOf(const unsigned char* pixels, size_t count)
{
    // The count is needed because pixel data holds zero bytes, which would end a plain C string.
    return std::string(reinterpret_cast<const char*>(pixels), count);
}

TEST(BmpFile, SixteenColourFileYieldsPixelsAndSourceText)
{
    TempDir dir;
    std::string path = dir.file("tiny.bmp");
    // One row: 0x1F is colour 1 on the left and 15 on the right, and three zero bytes fill the row
    // up to four.
    writeWholeFile(path, bmpBytes(2, 1, sixteenColours(), std::string("\x1F\0\0\0", 4)));

    int width = 0, height = 0;
    std::unique_ptr<unsigned char[]> pixels(readBmp4ToSource(path, &width, &height));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixelsOf(pixels.get(), 6), std::string("\x80\0\0\xFF\xFF\xFF", 6));

    // The text lists the palette as red, green, blue, not in the file's order, and its row is 0x1F
    // alone, without the padding.
    std::string palette = "0x00,0x00,0x00,0x80,0x00,0x00,0x00,0x80,0x00,0x80,0x80,0x00,"
                          "0x00,0x00,0x80,0x80,0x00,0x80,0x00,0x80,0x80,0xC0,0xC0,0xC0,"
                          "0x80,0x80,0x80,0xFF,0x00,0x00,0x00,0xFF,0x00,0xFF,0xFF,0x00,"
                          "0x00,0x00,0xFF,0xFF,0x00,0xFF,0x00,0xFF,0xFF,0xFF,0xFF,0xFF,";
    EXPECT_EQ(readWholeFile(path + ".c"),
        "int wTINY = 2;\nint hTINY = 1;\n\nchar imgTINY[] = {\n" + palette + "\n0x1F,\n};\n\n");
}

TEST(BmpFile, SourceNamesComeFromTheFileName)
{
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir.file("pics")));
    std::string path = dir.file("pics/ace.bmp");
    writeWholeFile(path, bmpBytes(1, 1, sixteenColours(), std::string("\x90\0\0\0", 4)));
    // Far longer than the text that will replace it, so a writer that did not cut the old file off
    // would leave some z behind.
    writeWholeFile(path + ".c", std::string(5000, 'z'));

    readBmp4ToSource(path);
    std::string text = readWholeFile(dir.file("pics/ace.bmp.c"));
    EXPECT_EQ(text.find("int wACE = 1;\nint hACE = 1;\n\nchar imgACE[] = {\n"), 0u);
    EXPECT_EQ(text.find('z'), std::string::npos) << "the old file is replaced, not appended to";
    EXPECT_NE(text.find("\n0x90,\n};\n"), std::string::npos);

    struct Case {
        const char* path;
        const char* name;
    };
    // Both kinds of slash end the folder part, only the last extension is dropped, and a name
    // without one stays whole.
    for (const Case& c : { Case { "pics/ace.bmp", "ACE" },
             Case { "C:\\pics\\Re.di.Coppe.bmp", "RE.DI.COPPE" }, Case { "plain", "PLAIN" } })
        EXPECT_EQ(bmpSourceName(c.path), c.name) << c.path;
}

TEST(BmpFile, OddWidthSixteenColourRowsSkipTheLastNibble)
{
    TempDir dir;
    std::string path = dir.file("odd.bmp");
    // Stored bottom row first: colours 1 2 3 at the bottom, 9 10 11 on top.
    std::string rows("\x12\x3F\0\0\x9A\xBF\0\0", 8);
    // Three pixels take a byte and a half, so the F in 0x3F and in 0xBF is filler and must not
    // come out as a fourth, white pixel.
    writeWholeFile(path, bmpBytes(3, 2, sixteenColours(), rows));

    std::unique_ptr<unsigned char[]> pixels(readBmp4ToSource(path));
    ASSERT_TRUE(pixels);
    std::string expected;
    for (int index : { 9, 10, 11, 1, 2, 3 })
        expected += pixelsOf(standardPalette[index], 3);
    EXPECT_EQ(pixelsOf(pixels.get(), 18), expected);
    // The source text keeps the stored order, bottom row first, and the filler half byte, whereas
    // the returned pixels start with the top row.
    EXPECT_NE(readWholeFile(path + ".c").find("\n0x12,0x3F,\n0x9A,0xBF,\n};\n"), std::string::npos);
}

TEST(BmpFile, TrueColourRowsDropTheirPadding)
{
    TempDir dir;
    std::string path = dir.file("wide3.bmp");
    // Two stored rows of 9 pixel bytes (blue, green, red) and 3 padding bytes.
    std::string bottom("\x01\x02\x03\x04\x05\x06\x07\x08\x09\xEE\xEE\xEE", 12);
    std::string top("\x11\x12\x13\x14\x15\x16\x17\x18\x19\xEE\xEE\xEE", 12);
    writeWholeFile(path, bmpBytes(3, 2, {}, bottom + top));

    int width = 0, height = 0;
    std::unique_ptr<unsigned char[]> pixels(readBmp24(path, &width, &height));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The top row comes first and each triple is turned round: 11 12 13 becomes 13 12 11. An EE
    // anywhere would be padding taken for a pixel.
    EXPECT_EQ(pixelsOf(pixels.get(), 18),
        std::string(
            "\x13\x12\x11\x16\x15\x14\x19\x18\x17\x03\x02\x01\x06\x05\x04\x09\x08\x07", 18));
}

TEST(BmpFile, EightBitPixelsIndexThePalette)
{
    TempDir dir;
    std::string path = dir.file("grey.bmp");
    std::vector<std::vector<unsigned char>> palette
        = { { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 } };
    // Width 2: each stored row is 2 index bytes and 2 padding bytes.
    writeWholeFile(
        path, bmpBytes(2, 2, palette, std::string("\x00\x01\xFF\xFF\x02\x02\xFF\xFF", 8)));

    std::unique_ptr<unsigned char[]> pixels(readBmp8(path));
    ASSERT_TRUE(pixels);
    // The second stored row is the top one: index 2 twice gives 70, 80, 90 (46 50 5A) twice, then
    // come entries 0 and 1. The FF padding bytes lie beyond the three palette entries.
    EXPECT_EQ(pixelsOf(pixels.get(), 12),
        std::string("\x46\x50\x5A\x46\x50\x5A\x0A\x14\x1E\x28\x32\x3C", 12));
}

// Damaged or hostile files: each is refused with one log line and no output,
// by every reader the damage applies to.
TEST(BmpFile, MalformedFilesAreRefusedWithOneLogLine)
{
    // Eight row bytes suit two readers: at 4 bits a row of four pixels is 2 bytes and 2 of
    // padding, at 8 bits it is 4 bytes. One byte less is therefore too short for both.
    std::string good = bmpBytes(4, 2, sixteenColours(), std::string(8, '\x11'));
    struct Case {
        const char* label;
        std::string bytes;
        // True for damage that is not tried on readBmp24.
        bool paletteOnly;
    };
    // Each case differs from the good file in one field: offset 10 is the start of the rows, 18
    // the width, 22 the height.
    auto with32 = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        put32(bytes, offset, value);
        return bytes;
    };
    // The limits are met closely: 1079 is one more than 54 + 256 * 4, the end of a full palette,
    // and 50 lies inside the 54-byte header. 0x7FFFFFFF is still a positive int, but three times
    // as much no longer fits in 32 bits.
    std::vector<Case> cases = {
        { "empty file", "", false },
        { "shorter than the header", good.substr(0, 40), false },
        { "width zero", with32(18, 0), false },
        { "height zero", with32(22, 0), false },
        { "negative width", with32(18, uint32_t(-4)), false },
        { "negative height (top-down rows)", with32(22, uint32_t(-2)), false },
        { "width larger than the rows", with32(18, 0x7FFFFFFF), false },
        { "height larger than the rows", with32(22, 0x7FFFFFFF), false },
        { "rows cut short", good.substr(0, good.size() - 1), true },
        { "palette offset above 1078", with32(10, 1079), true },
        { "palette offset far out", with32(10, 0xFFFFFFF0), true },
        { "palette offset inside the header", with32(10, 50), true },
    };
    using Reader = PixelBuffer (*)(const std::string&, int*, int*);
    for (const Case& c : cases) {
        for (Reader reader : { &readBmp4ToSource, &readBmp8, &readBmp24 }) {
            if (c.paletteOnly && reader == &readBmp24)
                continue;
            // A new directory for every reader, so that a source file left by one could not be
            // blamed on the next.
            TempDir dir;
            std::string path = dir.file("bad.bmp");
            writeWholeFile(path, c.bytes);
            // Starting from -1 shows that the reader itself sets both sizes to 0 when it refuses.
            int width = -1, height = -1;
            StdoutCapture capture;
            PixelBuffer pixels = reader(path, &width, &height);
            std::string output = capture.take();
            EXPECT_EQ(pixels, nullptr) << c.label;
            // Equality with the whole output allows exactly one line, with nothing before or after
            // it.
            EXPECT_EQ(output, "Errore lettura BMP: " + path + "\n") << c.label;
            EXPECT_EQ(width, 0) << c.label;
            EXPECT_EQ(height, 0) << c.label;
            EXPECT_FALSE(fileExists(path + ".c")) << c.label;
        }
    }
}

TEST(BmpFile, MissingFileIsRefused)
{
    TempDir dir;
    StdoutCapture capture;
    // Leaves the size arguments to their defaults, so the refusal is also run without a caller's
    // variables to set.
    EXPECT_EQ(readBmp24(dir.file("none.bmp")), nullptr);
    EXPECT_EQ(capture.take(), "Errore lettura BMP: " + dir.file("none.bmp") + "\n");
}
