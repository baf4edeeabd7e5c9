// The check-box and option-button glyphs: eight palette images of
// glyphWidth x glyphHeight pixels, read-only and shared by every user. The
// option glyphs treat black as transparent when drawn, so their dot is the
// near-black (1, 1, 1) of palette index 6.
#pragma once

const int glyphWidth = 20;
const int glyphHeight = 20;

extern const unsigned char checkGlyphOn[];
extern const unsigned char checkGlyphOnDisabled[];
extern const unsigned char checkGlyphOff[];
extern const unsigned char checkGlyphOffDisabled[];
extern const unsigned char optionGlyphOn[];
extern const unsigned char optionGlyphOnDisabled[];
extern const unsigned char optionGlyphOff[];
extern const unsigned char optionGlyphOffDisabled[];
