// ServerFont: one font loaded on the X server, freed on the display it came
// from when the object goes. A FontSpec holds its loaded font as one of
// these. This header shows the Xlib types, so only the toolkit's own sources
// (and tests) include it; FontSpec.h declares the class alone.
#pragma once

#include <X11/Xlib.h>

class FontSpec;

class ServerFont {
public:
    // Takes the font, which XLoadQueryFont returned on the display.
    ServerFont(Display* display, XFontStruct* font);
    ~ServerFont();
    ServerFont(const ServerFont&) = delete;
    ServerFont& operator=(const ServerFont&) = delete;

    XFontStruct* get() const { return font; }

private:
    Display* display;
    XFontStruct* font;
};

// The Xlib font of the description, loading it first when needed; null when
// nothing matches (FontSpec::getLoadedFont).
XFontStruct* xFontOf(FontSpec& spec, Display* display);
