// ServerFont: one font loaded for the display, freed on the display it came
// from when the object goes. It is either a core font of the X server (the
// bitmap font of scale 1) or a scalable Xft font (every other size), and it
// answers the measures of the text it draws, so the layout always measures
// with the font that draws. A FontSpec holds its loaded font as one of these.
// This header shows the Xlib types, so only the toolkit's own sources (and
// tests) include it; FontSpec.h declares the class alone. The Xft types stay
// declared only, in ServerFont_scalable.cpp and TextCanvas.cpp.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

class FontSpec;
struct _XftFont;

class ServerFont {
public:
    // Takes the font, which XLoadQueryFont returned on the display.
    ServerFont(Display* display, XFontStruct* font);
    // Takes the font, which XftFontOpenPattern returned on the display.
    ServerFont(Display* display, _XftFont* font);
    ~ServerFont();
    ServerFont(const ServerFont&) = delete;
    ServerFont& operator=(const ServerFont&) = delete;

    // The core font; null for a scalable font.
    XFontStruct* get() const { return coreFont; }
    // The Xft font; null for a core font.
    _XftFont* scalable() const { return xftFont; }
    bool isScalable() const { return xftFont != nullptr; }

    // In device pixels. The text is ISO 8859-1 (one byte a letter).
    int ascent() const;
    int descent() const;
    int textWidth(const std::string& text) const;
    // The typeface's family name: what fontconfig matched for a scalable
    // font, the FAMILY_NAME property of a core font ("" when it has none).
    std::string familyName() const;

private:
    Display* display;
    XFontStruct* coreFont = nullptr;
    _XftFont* xftFont = nullptr;
};

// The program's scalable typeface at the pixel size, bold and italic as asked,
// opened through fontconfig (ServerFont_scalable.cpp): Inconsolata when the
// machine has it, else another monospaced face. Its letters are at most
// letterWidth device pixels wide (the face is opened smaller when they are
// wider), so that a text is never wider than its place in the layout. Null
// when fontconfig gives no usable face; a missing first choice is logged.
std::unique_ptr<ServerFont> openScalableFont(
    Display* display, double pixelSize, int letterWidth, bool bold, bool italic);

// The family that openScalableFont asks for first.
extern const char* const programTypeface;

// The core font of the description, loading it first when needed; null when
// nothing matches or the loaded font is a scalable one (FontSpec::getLoadedFont).
XFontStruct* xFontOf(FontSpec& spec, Display* display);
