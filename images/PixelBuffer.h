// PixelBuffer: a buffer of pixels (RGB, or packed in the server's layout)
// with one owner. The readers, decoders and converters of images/ hand their
// buffers back as one, and the toolkit releases a buffer only into the server
// image that then owns and frees it (toolkit/ServerImage.h).
#pragma once

#include <cstddef>
#include <memory>

using PixelBuffer = std::unique_ptr<unsigned char[]>;

// A buffer of count bytes, left uninitialised for code that writes each byte.
inline PixelBuffer newPixelBuffer(size_t count)
{
    return PixelBuffer(new unsigned char[count]);
}
