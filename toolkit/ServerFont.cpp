/*
 * Owns one font, core or Xft, and answers for its measures whichever kind it is. Each constructor
 * fills one of the two pointers and leaves the other null; the methods choose the library call by
 * the one that is set.
 */
#include "ServerFont.h"

#include "FontSpec.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>

ServerFont::ServerFont(Display* display, XFontStruct* font)
    : display(display)
    , coreFont(font)
{
}

ServerFont::ServerFont(Display* display, XftFont* font)
    : display(display)
    , xftFont(font)
{
}

ServerFont::~ServerFont()
{
    if (coreFont)
        XFreeFont(display, coreFont);
    if (xftFont)
        XftFontClose(display, xftFont);
}

int ServerFont::ascent() const
{
    return xftFont ? xftFont->ascent : coreFont->ascent;
}

int ServerFont::descent() const
{
    return xftFont ? xftFont->descent : coreFont->descent;
}

int ServerFont::textWidth(const std::string& text) const
{
    if (text.empty())
        return 0;
    if (coreFont)
        return XTextWidth(coreFont, text.data(), static_cast<int>(text.size()));
    // Xft reads the bytes as the first 256 code points, which are Latin-1.
    XGlyphInfo extents {};
    XftTextExtents8(display, xftFont, reinterpret_cast<const FcChar8*>(text.data()),
        static_cast<int>(text.size()), &extents);
    // xOff is the advance to the next letter's origin, blank space included; the width field would
    // cover only the ink.
    return extents.xOff;
}

std::string ServerFont::familyName() const
{
    if (xftFont) {
        FcChar8* family = nullptr;
        // This string belongs to the pattern and must not be freed, unlike the name from
        // XGetAtomName below.
        if (FcPatternGetString(xftFont->pattern, FC_FAMILY, 0, &family) == FcResultMatch)
            return reinterpret_cast<const char*>(family);
        return "";
    }
    unsigned long value = 0;
    // The property holds an atom, which has to be turned into its text by another call.
    if (!XGetFontProperty(coreFont, XInternAtom(display, "FAMILY_NAME", False), &value))
        return "";
    char* name = XGetAtomName(display, static_cast<Atom>(value));
    std::string family = name ? name : "";
    if (name)
        XFree(name);
    return family;
}

XFontStruct* xFontOf(FontSpec& spec, Display* display)
{
    ServerFont* loaded = spec.getLoadedFont(display);
    return loaded ? loaded->get() : nullptr;
}
