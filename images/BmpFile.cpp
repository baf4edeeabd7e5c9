/*
 * Turns uncompressed BMP files into top-down RGB buffers, and for 4-bit images also into C source
 * text. Each reader first lets loadLayout read the whole file and check sizes and offsets; the
 * later row and palette access has no bounds checks of its own and depends on that. Rows are then
 * taken in file order, bottom row first, and placed upside down in the output. A failed check
 * leads to one shared exit that logs the path and zeroes the sizes.
 */
#include "BmpFile.h"

#include "util/DiagnosticLog.h"
#include "util/Files.h"
#include "util/Paths.h"
#include "util/Strings.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// The 14-byte file header plus the 40-byte info header. A full palette of 256 entries of 4 bytes
// adds 1024, so the rows start at 1078 at the latest.
static const size_t headerSize = 54;
static const size_t largestPaletteEnd = headerSize + 1024;

// The parts of a BMP file the readers use, checked against the file length.
struct BmpLayout {
    std::vector<unsigned char> bytes;
    int width = 0;
    int height = 0;
    // Also the offset of the first stored row; without a palette it stays at the end of the
    // header.
    size_t paletteEnd = headerSize;
    size_t stride = 0;
};

// Needs offset + 3 to lie inside bytes; loadLayout checks for 54 bytes before calling it. The
// bytes 2A 01 00 00 give 0x2A + 0x01 * 256 = 298. Widening to uint32_t before the shift keeps a
// top byte of 128 or more out of the sign bit of an int.
static uint32_t readLittle32(const std::vector<unsigned char>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8
        | uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

static bool readFileBytes(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // A read count of 0 means end of file or an error, and only ferror tells them apart. Without
    // it a partly read file would pass as complete.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

static size_t roundUpTo4(size_t value)
{
    return (value + 3) / 4 * 4;
}

// Reads the file and checks that the header, the palette and every row lie
// inside it. bitsPerPixel 24 means no palette: the rows start after the header.
static bool loadLayout(const std::string& path, int bitsPerPixel, BmpLayout& layout)
{
    if (!readFileBytes(path, layout.bytes) || layout.bytes.size() < headerSize)
        return false;
    int32_t width = int32_t(readLittle32(layout.bytes, 18));
    int32_t height = int32_t(readLittle32(layout.bytes, 22));
    // A negative height, which marks a top-down BMP, is rejected as well, so outputRow can rely on
    // bottom-up rows.
    if (width <= 0 || height <= 0)
        return false;
    if (bitsPerPixel != 24) {
        layout.paletteEnd = readLittle32(layout.bytes, 10);
        if (layout.paletteEnd < headerSize || layout.paletteEnd > largestPaletteEnd)
            return false;
    }
    // Computed in 64 bits so that a huge width cannot overflow. A width of 5 at 4 bits gives (20 +
    // 7) / 8 = 3 bytes, padded to a stride of 4, because BMP rows are aligned to 4 bytes.
    uint64_t rowBytes = (uint64_t(width) * uint64_t(bitsPerPixel) + 7) / 8;
    layout.stride = roundUpTo4(rowBytes);
    // The min keeps the subtraction from wrapping around when the palette offset lies past the end
    // of the file; available is then 0 and the next test fails.
    uint64_t available = layout.bytes.size() - std::min(layout.bytes.size(), layout.paletteEnd);
    // Dividing avoids the overflow that height * stride could cause, and the stride is at least 4
    // because the width is at least 1. With 32 bytes available and a stride of 4, up to 8 rows are
    // accepted.
    if (uint64_t(height) > available / layout.stride)
        return false;
    layout.width = width;
    layout.height = height;
    return true;
}

// Palette entries are blue, green, red, reserved. Entries the file does not
// hold stay black, so a stray index never reads outside the palette.
static std::vector<unsigned char> paletteOf(const BmpLayout& layout)
{
    std::vector<unsigned char> rgb(256 * 3, 0);
    // An offset of 118 gives (118 - 54) / 4 = 16 entries. The limit of 1078 caps this at 256,
    // which is what the table holds.
    size_t entries = (layout.paletteEnd - headerSize) / 4;
    for (size_t i = 0; i < entries; ++i) {
        const unsigned char* entry = &layout.bytes[headerSize + 4 * i];
        rgb[3 * i] = entry[2];
        rgb[3 * i + 1] = entry[1];
        rgb[3 * i + 2] = entry[0];
    }
    return rgb;
}

static PixelBuffer failure(const std::string& path, int* width, int* height)
{
    writeLog("Errore lettura BMP: " + path);
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    return nullptr;
}

static void handBackSize(const BmpLayout& layout, int* width, int* height)
{
    if (width)
        *width = layout.width;
    if (height)
        *height = layout.height;
}

// The pointer refers into layout.bytes, so it is valid only while the layout lives and its bytes
// are not changed.
static const unsigned char* storedRow(const BmpLayout& layout, int r)
{
    return &layout.bytes[layout.paletteEnd + size_t(r) * layout.stride];
}

// Flips the row order: with a height of 3, stored row 0 goes to output row 2 and stored row 2 to
// output row 0.
static unsigned char* outputRow(unsigned char* pixels, const BmpLayout& layout, int r)
{
    return pixels + size_t(layout.height - 1 - r) * size_t(layout.width) * 3;
}

static void putColour(
    unsigned char* target, const std::vector<unsigned char>& palette, unsigned index)
{
    target[0] = palette[3 * index];
    target[1] = palette[3 * index + 1];
    target[2] = palette[3 * index + 2];
}

static std::string hexByte(unsigned value)
{
    return "0x" + byteToHex(value) + ",";
}

// Writes only the entries the file holds, in red, green, blue order, without the black filling
// that paletteOf adds.
static std::string paletteText(const BmpLayout& layout)
{
    std::string text;
    size_t entries = (layout.paletteEnd - headerSize) / 4;
    for (size_t i = 0; i < entries; ++i) {
        const unsigned char* entry = &layout.bytes[headerSize + 4 * i];
        text += hexByte(entry[2]) + hexByte(entry[1]) + hexByte(entry[0]);
    }
    return text + "\n";
}

// A failed write is only logged, so readBmp4ToSource still returns its pixels.
static void writeSourceText(const std::string& path, const std::string& text)
{
    std::string target = path + ".c";
    if (fileExists(target))
        removeFile(target);
    TextFile file(target);
    if (!file.writeLines({ text }))
        writeLog("Errore scrittura file: " + target);
}

std::string bmpSourceName(const std::string& path)
{
    std::string name = fileNameOf(path);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return toUpper(name);
}

PixelBuffer readBmp24(const std::string& path, int* width, int* height)
{
    BmpLayout layout;
    if (!loadLayout(path, 24, layout))
        return failure(path, width, height);
    PixelBuffer pixels = newPixelBuffer(size_t(layout.width) * layout.height * 3);
    for (int r = 0; r < layout.height; ++r) {
        const unsigned char* source = storedRow(layout, r);
        unsigned char* target = outputRow(pixels.get(), layout, r);
        for (int x = 0; x < layout.width; ++x) {
            // The file stores blue, green, red; the output wants red first, so the outer two bytes
            // change places.
            target[3 * x] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x];
        }
    }
    handBackSize(layout, width, height);
    return pixels;
}

PixelBuffer readBmp8(const std::string& path, int* width, int* height)
{
    BmpLayout layout;
    if (!loadLayout(path, 8, layout))
        return failure(path, width, height);
    std::vector<unsigned char> palette = paletteOf(layout);
    PixelBuffer pixels = newPixelBuffer(size_t(layout.width) * layout.height * 3);
    for (int r = 0; r < layout.height; ++r) {
        const unsigned char* source = storedRow(layout, r);
        unsigned char* target = outputRow(pixels.get(), layout, r);
        // Each byte is an index of at most 255, so the last palette byte read is 3 * 255 + 2 =
        // 767, the end of the table.
        for (int x = 0; x < layout.width; ++x)
            putColour(target + 3 * x, palette, source[x]);
    }
    handBackSize(layout, width, height);
    return pixels;
}

PixelBuffer readBmp4ToSource(const std::string& path, int* width, int* height)
{
    BmpLayout layout;
    if (!loadLayout(path, 4, layout))
        return failure(path, width, height);
    std::string name = bmpSourceName(path);
    std::string text = "int w" + name + " = " + intToString(layout.width) + ";\n";
    text += "int h" + name + " = " + intToString(layout.height) + ";\n\n";
    text += "char img" + name + "[] = {\n" + paletteText(layout);
    std::vector<unsigned char> palette = paletteOf(layout);
    PixelBuffer pixels = newPixelBuffer(size_t(layout.width) * layout.height * 3);
    // Rounds half a byte up: a width of 5 needs 2 + 1 = 3 bytes. The padding up to the stride is
    // left out of the text.
    int rowBytes = layout.width / 2 + layout.width % 2;
    for (int r = 0; r < layout.height; ++r) {
        const unsigned char* source = storedRow(layout, r);
        unsigned char* target = outputRow(pixels.get(), layout, r);
        for (int j = 0; j < rowBytes; ++j) {
            // The text keeps the stored bytes in file order, bottom row first, while the pixel
            // buffer gets the same rows flipped.
            text += hexByte(source[j]);
            // The high four bits are the left pixel: byte j holds pixels 2j and 2j + 1, which
            // start at 6j and 6j + 3 in the output row. A byte 0x2F gives index 2, then index 15.
            putColour(target + 6 * j, palette, source[j] >> 4);
            // With an odd width the low half of the last byte is no pixel. At width 5 and j = 2
            // the test 5 < 5 fails; writing anyway would spill into the next output row, or past
            // the buffer's end for the bottom one.
            if (2 * j + 1 < layout.width)
                putColour(target + 6 * j + 3, palette, source[j] & 15);
        }
        text += "\n";
    }
    writeSourceText(path, text + "};\n");
    handBackSize(layout, width, height);
    return pixels;
}
