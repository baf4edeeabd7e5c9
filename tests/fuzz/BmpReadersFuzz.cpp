// The BMP readers on arbitrary file contents: each either refuses the file
// (null, size 0 x 0) or returns width x height x 3 bytes for a positive size.
// AddressSanitizer checks every byte they read or write.
#include "FuzzSupport.h"
#include "images/BmpFile.h"

#include <cstring>

using Reader = PixelBuffer (*)(const std::string&, int*, int*);

static void check(Reader reader, const char* name)
{
    int width = -1;
    int height = -1;
    PixelBuffer pixels = reader("input.bmp", &width, &height);
    if (!pixels) {
        require(width == 0 && height == 0, name);
        return;
    }
    require(width > 0 && height > 0, name);
    // Touch the first and the last byte the reader promises.
    size_t bytes = size_t(width) * size_t(height) * 3;
    volatile unsigned char sum = pixels[0] + pixels[bytes - 1];
    (void)sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterScratchDirectory();
    writeInputFile("input.bmp", data, size);
    check(readBmp24, "readBmp24");
    check(readBmp8, "readBmp8");
    check(readBmp4ToSource, "readBmp4ToSource");
    return 0;
}
