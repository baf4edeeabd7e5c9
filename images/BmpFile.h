// Readers for uncompressed Windows BMP files of 24, 8 and 4 bits per pixel.
// Each reads the whole file and returns a new RGB pixel buffer (width x
// height x 3 bytes, red green blue, rows top-down, no padding); width and
// height come from the file header
// and are also handed back through the optional out-parameters. The caller
// states the bit depth: signature, bit count and compression are not checked.
//
// A file that cannot be read, is shorter than its header and rows claim, has
// a width or height of zero or below, or a palette offset outside 54..1078
// yields one log line "Errore lettura BMP: <path>" and a null result; the
// out-parameters are then 0.
#pragma once

#include "images/PixelBuffer.h"

#include <string>

PixelBuffer readBmp24(const std::string& path, int* width = nullptr, int* height = nullptr);
PixelBuffer readBmp8(const std::string& path, int* width = nullptr, int* height = nullptr);

// Reads a 16-colour BMP like readBmp8 and also writes its palette and rows as
// palette-image source text to path + ".c", replacing an older file there.
PixelBuffer readBmp4ToSource(
    const std::string& path, int* width = nullptr, int* height = nullptr);

// The names the source text gives a BMP file: "ace" for "pics/ace.bmp" turns
// into wACE, hACE and imgACE.
std::string bmpSourceName(const std::string& path);
