// Reads back the palette-image source text that readBmp4ToSource writes:
// "int w<NAME> = <width>;", "int h<NAME> = <height>;", "char img<NAME>[] = {",
// then "0x.." bytes separated by commas up to "};". Used by the picture
// generator and by the test that compares the BMPs with the compiled-in data.
#pragma once

#include <string>
#include <vector>

struct PaletteSource {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
};

// False when the text does not have that shape.
bool parsePaletteSource(const std::string& text, PaletteSource& source);
