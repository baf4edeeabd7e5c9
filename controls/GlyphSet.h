// GlyphSet: the four server images of a check box's or an option group's
// glyphs (on, on disabled, off, off disabled), made from the compiled-in
// palette images on first use and released with the set. Each control keeps
// its own set.
#pragma once

#include "toolkit/ServerImage.h"

class GUIElement;

class GlyphSet {
public:
    GlyphSet(const unsigned char* on, const unsigned char* onDisabled, const unsigned char* off,
        const unsigned char* offDisabled);
    ~GlyphSet();
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    // Converts the four glyphs for the element's form the first time.
    void prepare(GUIElement* element);
    // The glyph for the state; null before prepare or when conversion failed.
    ServerImage* glyph(bool selected, bool enabled) const;

private:
    const unsigned char* data[4];
    ServerImage* images[4] = {};
    bool prepared = false;
};
