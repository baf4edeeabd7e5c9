// The pixel arithmetic behind server images, apart from any X call: where the
// red, green and blue bytes of one pixel sit in the server's layout, packing an
// RGB pixel buffer into that layout, finding the channels in a probed pixel,
// the warnings a probed layout deserves, and the key-colour merge of
// transparent drawing. The X side (toolkit/ServerImage.h) feeds these with the
// values it reads from the server.
#pragma once

#include "images/PixelBuffer.h"

#include <string>
#include <vector>

// Byte layout of one row of server pixels.
struct PixelLayout {
    int bytesPerPixel = 4;
    int padBytes = 4; // rows are padded to a multiple of this many bytes
    int red = 2; // byte offsets of the channels inside one pixel
    int green = 1;
    int blue = 0;
    // With packByMasks the pixels are built from the visual's channel masks
    // instead of the byte offsets, stored in bytesPerPixel bytes, least
    // significant byte first unless mostSignificantFirst.
    bool packByMasks = false;
    unsigned long redMask = 0xFF0000;
    unsigned long greenMask = 0x00FF00;
    unsigned long blueMask = 0x0000FF;
    bool mostSignificantFirst = false;
};

// The pixel value of an RGB colour (0xRRGGBB) on a TrueColor visual with
// these channel masks: each 8-bit channel is scaled to its mask's width
// (rounded) and shifted to its mask's position. The 24-bit masks give the
// colour itself.
unsigned long pixelFromMasks(
    long rgb, unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

// True when the masks fit the byte layout the probe describes: three 8-bit
// channels, each in a whole byte, in pixels of 3 or 4 bytes. Other TrueColor
// layouts (15, 16 or 30 bits) are packed from the masks.
bool masksAreWholeBytes(
    int bytesPerPixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

// The fields of a read-back image that the layout probe checks.
struct ProbedFormat {
    int format = 2;
    int xOffset = 0;
    int bitmapPad = 32;
    int bitmapUnit = 32;
    int depth = 24;
    int bitsPerPixel = 32;
    int bitmapBitOrder = 0;
    int byteOrder = 0;
};

// Bytes of one packed row: width x bytesPerPixel, rounded up to the pad.
int paddedLineBytes(int width, const PixelLayout& layout);

// Packs an RGB pixel buffer (width x height, rows top-down) into a new,
// zeroed buffer of paddedLineBytes x height bytes; bytes other than the three
// channels stay 0. With packByMasks
// each pixel is its pixelFromMasks value.
PixelBuffer packServerPixels(
    const unsigned char* rgb, int width, int height, const PixelLayout& layout);

// One warning line per field that differs from the standard 24-bit layout, in
// the order the probe reports them.
std::vector<std::string> formatWarnings(const ProbedFormat& probed);

// Finds the bytes 207 (red), 59 (green) and 118 (blue) of the probe colour in
// the first `bytes` bytes (at most 8) of a pixel and stores their positions;
// positions not found keep their values. True when all three were found.
bool findChannels(const unsigned char* pixel, int bytes, PixelLayout& layout);

// The channel warnings after a channel search: those that differ from 2, 1, 0
// when all were found, all three when any was missing.
std::vector<std::string> channelWarnings(const PixelLayout& layout, bool allFound);

// Where a pixel of `image` has the key colour in its three channels, copies
// those three bytes from `background` (the content that was underneath), so
// the key colour turns transparent (with packByMasks: where the whole pixel
// value is the key colour's, the whole pixel is copied). Both areas have the
// same layout and size; the line strides may differ.
void mergeKeyedPixels(unsigned char* image, int imageLine, const unsigned char* background,
    int backgroundLine, int width, int height, const PixelLayout& layout, long keyColour);
