#include "FontSpec.h"

#include "util/DiagnosticLog.h"
#include "util/Strings.h"

FontSpec::FontSpec() = default;

FontSpec::FontSpec(std::string family)
    : family(std::move(family))
{
}

FontSpec::FontSpec(std::string family, int size)
    : family(std::move(family))
    , size(size)
{
}

FontSpec::FontSpec(const FontSpec& other)
{
    copyDescription(other);
}

FontSpec& FontSpec::operator=(const FontSpec& other)
{
    if (this != &other) {
        release();
        copyDescription(other);
    }
    return *this;
}

FontSpec::~FontSpec()
{
    release();
}

void FontSpec::copyDescription(const FontSpec& other)
{
    family = other.family;
    size = other.size;
    bold = other.bold;
    italic = other.italic;
    extraStyle1 = other.extraStyle1;
    extraStyle2 = other.extraStyle2;
    extraStyle3 = other.extraStyle3;
    spareText = other.spareText;
}

void FontSpec::release()
{
    if (loaded && font && display)
        XFreeFont(display, font);
    font = nullptr;
    loaded = false;
}

std::string FontSpec::buildPattern() const
{
    std::string pattern = family.empty() ? "-*-*-" : "-" + family + "-";
    pattern += bold ? "Bold-R-" : "Medium-R-";
    pattern += italic ? "Italic--" : "Normal--";
    pattern += intToString(loaded ? font->ascent : size);
    return pattern + "-*";
}

void FontSpec::load(Display* onDisplay)
{
    release();
    display = onDisplay;
    if (!display)
        return;
    // The texts are ISO 8859-1 (the translations are asked for in that
    // character set), so a Latin-1 font of the description comes first; any
    // font of the description is the fallback.
    font = XLoadQueryFont(display, (buildPattern() + "-iso8859-1").c_str());
    if (!font)
        font = XLoadQueryFont(display, buildPattern().c_str());
    if (!font) {
        writeLog("XLoadQueryFont failed");
        return;
    }
    loaded = true;
}

XFontStruct* FontSpec::getLoadedFont(Display* onDisplay)
{
    if (!loaded)
        load(onDisplay);
    return loaded ? font : nullptr;
}

int FontSpec::getPointSize() const
{
    return loaded ? font->ascent : size;
}
