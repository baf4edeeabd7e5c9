// The scalable fonts: the program's typeface opened through fontconfig and
// Xft at any pixel size, for the display scales that have no core font.
#include "ServerFont.h"

#include "util/DiagnosticLog.h"

#include <X11/Xft/Xft.h>

#include <strings.h>

// A monospaced sans whose letters are half as wide as its pixel size, as
// those of the fixed face of scale 1 are (7 x 14): a text keeps at every
// size the width that its layout at 800 x 600 gave it.
const char* const programTypeface = "Inconsolata";

namespace {

// When the program's typeface is missing: the monospaced face Debian
// installs most often, then whatever face fontconfig calls monospace.
const char* const fallbackFaces[] = { "DejaVu Sans Mono", "monospace" };
const char* const genericFace = "monospace";

// fontconfig's best match for the face, the size and the style, with the
// display's own settings (antialiasing, hinting) applied; null when there is
// none. The caller owns the pattern.
FcPattern* matchFace(Display* display, const char* family, double pixelSize, bool bold, bool italic)
{
    FcPattern* wanted = FcPatternCreate();
    if (!wanted)
        return nullptr;
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(wanted, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    FcPattern* match = XftFontMatch(display, DefaultScreen(display), wanted, &result);
    FcPatternDestroy(wanted);
    return match;
}

// fontconfig answers every request with some face: the match counts only
// when it is the family asked for (any face for the generic family).
bool isFamily(FcPattern* match, const char* family)
{
    if (strcasecmp(family, genericFace) == 0)
        return true;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            return true;
    return false;
}

XftFont* openFace(Display* display, const char* family, double pixelSize, bool bold, bool italic)
{
    FcPattern* match = matchFace(display, family, pixelSize, bold, italic);
    if (!match)
        return nullptr;
    if (!isFamily(match, family)) {
        FcPatternDestroy(match);
        return nullptr;
    }
    // On success the font owns the pattern.
    XftFont* font = XftFontOpenPattern(display, match);
    if (!font)
        FcPatternDestroy(match);
    return font;
}

int advanceOfM(Display* display, XftFont* font)
{
    XGlyphInfo extents {};
    XftTextExtents8(display, font, reinterpret_cast<const FcChar8*>("M"), 1, &extents);
    return extents.xOff;
}

} // namespace

std::unique_ptr<ServerFont> openScalableFont(
    Display* display, double pixelSize, int letterWidth, bool bold, bool italic)
{
    if (!display || pixelSize <= 0)
        return nullptr;
    static bool missingLogged = false;
    const char* family = programTypeface;
    XftFont* font = openFace(display, family, pixelSize, bold, italic);
    for (const char* fallback : fallbackFaces) {
        if (font)
            break;
        family = fallback;
        font = openFace(display, family, pixelSize, bold, italic);
    }
    if (!font)
        return nullptr;
    // Xft rounds each letter's width to whole pixels, up as often as down,
    // and a stand-in face may be wider: a face whose letters are wider than
    // allowed is opened again, a little smaller each time, until they fit.
    double size = pixelSize;
    for (int attempt = 0; attempt < 3 && letterWidth > 0; ++attempt) {
        const int advance = advanceOfM(display, font);
        if (advance <= letterWidth)
            break;
        size *= (letterWidth - 0.25 * attempt) / advance;
        XftFont* narrowed = openFace(display, family, size, bold, italic);
        if (!narrowed)
            break;
        XftFontClose(display, font);
        font = narrowed;
    }
    auto opened = std::make_unique<ServerFont>(display, font);
    if (family != programTypeface && !missingLogged) {
        missingLogged = true;
        writeLog(std::string("WARNING font ") + programTypeface + " not found, text drawn in "
            + opened->familyName());
    }
    return opened;
}
