/*
 * Translates between RGB bytes and the server's pixel bytes, with a PixelLayout describing the
 * server's side. There are two routes: byte offsets, through storeChannel and channelOf, and
 * channel masks, through pixelFromMasks with readPixelValue and storePixelValue. packByMasks
 * chooses the route both when packing and when merging key colours, so an image has to be merged
 * with the layout it was packed in. For the offset route, findChannels fills in the offsets from a
 * probed pixel, and its result decides what channelWarnings reports. No state is kept between
 * calls.
 */
#include "ServerPixels.h"

#include "util/Strings.h"

#include <cstring>

int paddedLineBytes(int width, const PixelLayout& layout)
{
    // Five 3-byte pixels take 15 bytes; with a pad of 4 the remainder is 3, so the line becomes 15
    // + 4 - 3 = 16. A pad of 0 must be caught before the modulo.
    int lineBytes = width * layout.bytesPerPixel;
    if (layout.padBytes <= 0 || lineBytes % layout.padBytes == 0)
        return lineBytes;
    return lineBytes + layout.padBytes - lineBytes % layout.padBytes;
}

// On a screen with fewer bytes per pixel than the channel offsets assume (a
// 16-bit screen keeps the default offsets 2, 1, 0 in 2-byte pixels), a
// channel outside the pixel is left out rather than written into the next
// pixel or past the end of the array.
static void storeChannel(
    unsigned char* pixel, int offset, const PixelLayout& layout, unsigned char value)
{
    if (offset >= 0 && offset < layout.bytesPerPixel)
        pixel[offset] = value;
}

// The reading side of storeChannel: a channel outside the pixel reads as 0, so in the key-colour
// merge it matches only a key whose channel is 0.
static unsigned char channelOf(const unsigned char* pixel, int offset, const PixelLayout& layout)
{
    return offset >= 0 && offset < layout.bytesPerPixel ? pixel[offset] : 0;
}

namespace {

// Position of the mask's lowest set bit: 11 for 0xF800. A zero mask runs to the limit and gives
// 64.
int lowestBit(unsigned long mask)
{
    int shift = 0;
    while (shift < 64 && !((mask >> shift) & 1UL))
        ++shift;
    return shift;
}

// Counts the unbroken run of ones from the lowest set bit, 6 for 0x07E0; bits above a gap are not
// counted.
int maskWidth(unsigned long mask)
{
    int width = 0;
    for (unsigned long bits = mask >> lowestBit(mask); bits & 1UL; bits >>= 1)
        ++width;
    return width;
}

unsigned long scaledChannel(unsigned value, unsigned long mask)
{
    // This must come before the width and the shift are worked out, since lowestBit gives 64 for
    // an empty mask.
    if (mask == 0)
        return 0;
    int width = maskWidth(mask);
    unsigned long top = width >= 32 ? 0xFFFFFFFFUL : (1UL << width) - 1;
    // Adding 127 rounds to the nearest step instead of down: 128 in a 5-bit channel gives (128 *
    // 31 + 127) / 255 = 16, where plain division would give 15.
    unsigned long scaled = (value * top + 127) / 255;
    return (scaled << lowestBit(mask)) & mask;
}

// Gathers the pixel's bytes from most to least significant, whatever their order in memory: 0x34,
// 0x12 reads as 0x1234 when the least significant byte comes first.
unsigned long readPixelValue(const unsigned char* pixel, const PixelLayout& layout)
{
    unsigned long value = 0;
    for (int i = 0; i < layout.bytesPerPixel && i < 8; ++i) {
        int byte = layout.mostSignificantFirst ? i : layout.bytesPerPixel - 1 - i;
        value = (value << 8) | pixel[byte];
    }
    return value;
}

// The inverse of readPixelValue, working up from the least significant byte. Both must treat
// mostSignificantFirst alike, or the merge would not recognise packed key pixels. The limit of 8
// bytes keeps the shift below 64.
void storePixelValue(unsigned char* pixel, unsigned long value, const PixelLayout& layout)
{
    for (int i = 0; i < layout.bytesPerPixel && i < 8; ++i) {
        int byte = layout.mostSignificantFirst ? layout.bytesPerPixel - 1 - i : i;
        pixel[byte] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
}

// Four-byte pixels with blue, green and red in bytes 0, 1 and 2: the layout
// of a 24-bit TrueColor screen on a little-endian machine.
bool isStandardLayout(const PixelLayout& layout)
{
    return !layout.packByMasks && layout.bytesPerPixel == 4 && layout.blue == 0
        && layout.green == 1 && layout.red == 2;
}

} // namespace

unsigned long pixelFromMasks(
    long rgb, unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
{
    // The common 24-bit layout, asked for by every colour the controls set.
    if (redMask == 0xFF0000 && greenMask == 0x00FF00 && blueMask == 0x0000FF)
        return static_cast<unsigned long>(rgb & 0xFFFFFF);
    // With masks 0xF800, 0x07E0 and 0x001F, 0xFF8000 gives red 31, green 32 and blue 0, which
    // combine to 0xFC00.
    return scaledChannel((rgb >> 16) & 0xFF, redMask) | scaledChannel((rgb >> 8) & 0xFF, greenMask)
        | scaledChannel(rgb & 0xFF, blueMask);
}

bool masksAreWholeBytes(
    int bytesPerPixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
{
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        return false;
    // A mask passes with exactly 8 bits that start on a byte boundary inside the pixel. 0xFF0000
    // starts at bit 16 and passes; a 10-bit channel fails on its width.
    for (unsigned long mask : { redMask, greenMask, blueMask })
        if (maskWidth(mask) != 8 || lowestBit(mask) % 8 != 0
            || lowestBit(mask) >= 8 * bytesPerPixel)
            return false;
    return true;
}

PixelBuffer packServerPixels(
    const unsigned char* rgb, int width, int height, const PixelLayout& layout)
{
    size_t line = static_cast<size_t>(paddedLineBytes(width, layout));
    size_t total = line * static_cast<size_t>(height);
    PixelBuffer pixels = newPixelBuffer(total);
    // This path skips the clearing below, so it is taken only when rows have no padding. A
    // standard layout with a pad of 8 and an odd width goes the slower way.
    if (isStandardLayout(layout) && line == static_cast<size_t>(width) * 4) {
        // Blue, green, red and a zero byte: every byte of every row written.
        for (int y = 0; y < height; ++y) {
            unsigned char* pixel = pixels.get() + y * line;
            const unsigned char* source = rgb + static_cast<size_t>(y) * width * 3;
            for (int x = 0; x < width; ++x, source += 3, pixel += 4) {
                pixel[0] = source[2];
                pixel[1] = source[1];
                pixel[2] = source[0];
                pixel[3] = 0;
            }
        }
        return pixels;
    }
    // The buffer comes uninitialised, and the loop below may leave padding, a fourth byte or a
    // missing channel unwritten.
    std::memset(pixels.get(), 0, total);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = pixels.get() + y * line;
        const unsigned char* source = rgb + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, source += 3) {
            unsigned char* pixel = row + static_cast<size_t>(x) * layout.bytesPerPixel;
            if (layout.packByMasks) {
                long colour = (source[0] << 16) | (source[1] << 8) | source[2];
                storePixelValue(pixel,
                    pixelFromMasks(colour, layout.redMask, layout.greenMask, layout.blueMask),
                    layout);
                continue;
            }
            storeChannel(pixel, layout.red, layout, source[0]);
            storeChannel(pixel, layout.green, layout, source[1]);
            storeChannel(pixel, layout.blue, layout, source[2]);
        }
    }
    return pixels;
}

static void warnIf(std::vector<std::string>& warnings, bool differs, const char* text, int value)
{
    if (differs)
        warnings.push_back(text + intToString(value));
}

std::vector<std::string> formatWarnings(const ProbedFormat& p)
{
    // The expected values equal the defaults of ProbedFormat, so an untouched one gives no
    // warnings; the two have to change together.
    std::vector<std::string> w;
    warnIf(w, p.format != 2, "WARNING img->format: ", p.format);
    warnIf(w, p.xOffset != 0, "WARNING img->xoffset: ", p.xOffset);
    warnIf(w, p.bitmapPad != 32, "WARNING img->bitmap_pad: ", p.bitmapPad);
    warnIf(w, p.bitmapUnit != 32, "WARNING img->bitmap_unit: ", p.bitmapUnit);
    warnIf(w, p.depth != 24, "WARNING img->depth: ", p.depth);
    warnIf(w, p.bitsPerPixel != 32, "WARNING img->bits_per_pixel: ", p.bitsPerPixel);
    warnIf(w, p.bitmapBitOrder != 0, "WARNING img->bitmap_bit_order: ", p.bitmapBitOrder);
    warnIf(w, p.byteOrder != 0, "WARNING img->byte_order: ", p.byteOrder);
    return w;
}

bool findChannels(const unsigned char* pixel, int bytes, PixelLayout& layout)
{
    // Separate flags are needed because the offsets already hold defaults and cannot show whether
    // a byte was found. The bytes 118, 59, 207, 0 give blue 0, green 1, red 2 and true. If a value
    // occurs twice, the later position stays.
    bool red = false, green = false, blue = false;
    for (int i = 0; i < 8 && i < bytes; ++i) {
        if (pixel[i] == 207) {
            layout.red = i;
            red = true;
        } else if (pixel[i] == 59) {
            layout.green = i;
            green = true;
        } else if (pixel[i] == 118) {
            layout.blue = i;
            blue = true;
        }
    }
    return red && green && blue;
}

std::vector<std::string> channelWarnings(const PixelLayout& layout, bool allFound)
{
    // When a channel was missing, a printed offset may be just the value the layout held before
    // the search.
    std::vector<std::string> w;
    warnIf(w, !allFound || layout.red != 2, "WARNING MyImage::ixRosso: ", layout.red);
    warnIf(w, !allFound || layout.green != 1, "WARNING MyImage::ixVerde: ", layout.green);
    warnIf(w, !allFound || layout.blue != 0, "WARNING MyImage::ixBlu: ", layout.blue);
    return w;
}

void mergeKeyedPixels(unsigned char* image, int imageLine, const unsigned char* background,
    int backgroundLine, int width, int height, const PixelLayout& layout, long keyColour)
{
    if (layout.packByMasks) {
        // Bits outside the three masks are ignored in the comparison, so a filler byte cannot hide
        // a key pixel. The key is rounded by the same function as the packed pixels; on narrow
        // channels, neighbouring colours that round to the same value therefore turn transparent
        // too.
        unsigned long used = layout.redMask | layout.greenMask | layout.blueMask;
        unsigned long key
            = pixelFromMasks(keyColour, layout.redMask, layout.greenMask, layout.blueMask);
        for (int y = 0; y < height; ++y) {
            unsigned char* pixel = image + static_cast<size_t>(y) * imageLine;
            const unsigned char* under = background + static_cast<size_t>(y) * backgroundLine;
            for (int x = 0; x < width;
                 ++x, pixel += layout.bytesPerPixel, under += layout.bytesPerPixel)
                if ((readPixelValue(pixel, layout) & used) == key)
                    std::memcpy(pixel, under, static_cast<size_t>(layout.bytesPerPixel));
        }
        return;
    }
    unsigned char keyRed = (keyColour >> 16) & 0xFF;
    unsigned char keyGreen = (keyColour >> 8) & 0xFF;
    unsigned char keyBlue = keyColour & 0xFF;
    for (int y = 0; y < height; ++y) {
        unsigned char* pixel = image + static_cast<size_t>(y) * imageLine;
        const unsigned char* under = background + static_cast<size_t>(y) * backgroundLine;
        for (int x = 0; x < width;
             ++x, pixel += layout.bytesPerPixel, under += layout.bytesPerPixel) {
            if (channelOf(pixel, layout.red, layout) != keyRed
                || channelOf(pixel, layout.green, layout) != keyGreen
                || channelOf(pixel, layout.blue, layout) != keyBlue)
                continue;
            // Only the channel bytes are replaced; any other byte of the pixel keeps its value,
            // unlike the mask route, which copies the whole pixel.
            storeChannel(pixel, layout.red, layout, channelOf(under, layout.red, layout));
            storeChannel(pixel, layout.green, layout, channelOf(under, layout.green, layout));
            storeChannel(pixel, layout.blue, layout, channelOf(under, layout.blue, layout));
        }
    }
}
