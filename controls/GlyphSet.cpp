/*
 * Converts four palette images to server images once, then picks one by state.
 */
#include "GlyphSet.h"

#include "images/Glyphs.h"
#include "controls/MyImage.h"
#include "images/PaletteImage.h"

GlyphSet::GlyphSet(const unsigned char* on, const unsigned char* onDisabled,
    const unsigned char* off, const unsigned char* offDisabled)
    : data { on, onDisabled, off, offDisabled }
{
}

GlyphSet::~GlyphSet()
{
    for (ServerImage* image : images)
        MyImage::destroyServerImage(image);
}

void GlyphSet::prepare(GUIElement* element)
{
    if (prepared)
        return;
    // Set before converting, so a failed conversion is not retried.
    prepared = true;
    for (int i = 0; i < 4; ++i)
        images[i] = MyImage::serverImageFromPalette(element, data[i], glyphWidth, glyphHeight);
}

ServerImage* GlyphSet::glyph(bool selected, bool enabled) const
{
    // Follows the constructor's order: off and disabled gives 2 + 1 = 3, the offDisabled image.
    return images[(selected ? 0 : 2) + (enabled ? 0 : 1)];
}
