#include "ServerFont.h"

#include "FontSpec.h"

ServerFont::ServerFont(Display* display, XFontStruct* font)
    : display(display)
    , font(font)
{
}

ServerFont::~ServerFont()
{
    XFreeFont(display, font);
}

XFontStruct* xFontOf(FontSpec& spec, Display* display)
{
    ServerFont* loaded = spec.getLoadedFont(display);
    return loaded ? loaded->get() : nullptr;
}
