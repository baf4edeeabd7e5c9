#include "FontSpec.h"

#include "toolkit/DisplayScale.h"
#include "toolkit/ServerFont.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"

#include <cstdlib>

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

FontSpec::~FontSpec() = default;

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
    font.reset();
}

std::string FontSpec::buildPattern() const
{
    std::string pattern = family.empty() ? "-*-*-" : "-" + family + "-";
    pattern += bold ? "Bold-R-" : "Medium-R-";
    pattern += italic ? "Italic--" : "Normal--";
    pattern += intToString(font ? font->ascent() : size);
    return pattern + "-*";
}

std::string FontSpec::patternWithSize(const std::string& sizeText) const
{
    std::string pattern = family.empty() ? "-*-*-" : "-" + family + "-";
    pattern += bold ? "Bold-R-" : "Medium-R-";
    pattern += italic ? "Italic--" : "Normal--";
    return pattern + sizeText + "-*";
}

// The pixel size field of a full font name (the seventh field), 0 when it is
// missing or the font is scalable.
static int pixelSizeOf(const char* name)
{
    int field = 0;
    for (const char* at = name; *at; ++at)
        if (*at == '-' && ++field == 7)
            return std::atoi(at + 1);
    return 0;
}

std::string FontSpec::nearestFontName(
    Display* onDisplay, int pixelSize, const std::string& ending) const
{
    int count = 0;
    char** names = XListFonts(onDisplay, (patternWithSize("*") + ending).c_str(), 4000, &count);
    std::string best;
    int bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        int size = pixelSizeOf(names[i]);
        if (size <= 0)
            continue;
        int distance = std::abs(size - pixelSize);
        // Nearest size; between two equally near, the larger one.
        if (best.empty() || distance < bestDistance
            || (distance == bestDistance && size > pixelSizeOf(best.c_str()))) {
            best = names[i];
            bestDistance = distance;
        }
    }
    if (names)
        XFreeFontNames(names);
    return best;
}

void FontSpec::load(Display* display)
{
    release();
    if (!display)
        return;
    // Every size but that of scale 1 is drawn in the program's scalable
    // typeface, at the pixel size the scale makes of the logical size, with
    // letters no wider than those of scale 1 (half the size) at the scale.
    if (!isUnitScale()) {
        font = openScalableFont(display, toDeviceRounded(size), toDevice(size) / 2, bold, italic);
        if (font)
            return;
    }
    font = isUnitScale() ? loadCoreFont(display) : loadNearestBitmapFont(display);
    if (!font)
        writeLog("XLoadQueryFont failed");
}

// The texts are ISO 8859-1 (the translations are asked for in that character
// set), so a Latin-1 font of the description comes first; any font of the
// description is the fallback.
static const std::string latin1 = "-iso8859-1";

static std::unique_ptr<ServerFont> loadedFont(Display* display, XFontStruct* loaded)
{
    return loaded ? std::make_unique<ServerFont>(display, loaded) : nullptr;
}

std::unique_ptr<ServerFont> FontSpec::loadCoreFont(Display* display) const
{
    XFontStruct* loaded = XLoadQueryFont(display, (buildPattern() + latin1).c_str());
    if (!loaded)
        loaded = XLoadQueryFont(display, buildPattern().c_str());
    return loadedFont(display, loaded);
}

// Without a scalable face, the bitmap font of the description nearest to the
// scaled size; a scalable core font is the last resort.
std::unique_ptr<ServerFont> FontSpec::loadNearestBitmapFont(Display* display) const
{
    const int pixelSize = toDeviceRounded(size);
    std::string name = nearestFontName(display, pixelSize, latin1);
    if (name.empty())
        name = nearestFontName(display, pixelSize, "");
    if (name.empty())
        name = patternWithSize(intToString(pixelSize));
    return loadedFont(display, XLoadQueryFont(display, name.c_str()));
}

ServerFont* FontSpec::getLoadedFont(Display* onDisplay)
{
    if (!font)
        load(onDisplay);
    return font.get();
}

int FontSpec::getPointSize() const
{
    if (!font)
        return size;
    return toLogicalRounded(font->ascent());
}
