/*
 * Turns the scale sources into one ScaleChoice. chooseScale asks them in order and stops at the
 * first that gives an answer. The two explicit sources are strict: a value they refuse ends the
 * choice as invalid, whereas an unusable GDK_SCALE or dpi only passes the turn on. An accepted
 * request then goes through fitScaleToScreen, so requested and scale may differ.
 */
#include "toolkit/ScaleChoice.h"

#include "toolkit/DisplayScale.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

// The largest whole scale a setting may ask for.
static constexpr int largestAskedScale = maximumDisplayScale.numerator;

bool parseScaleValue(const char* text, int& scale)
{
    // The tests run left to right: an empty text already fails the first comparison, so text[1] is
    // read only after a digit.
    if (!text || text[0] < '1' || text[0] > '0' + largestAskedScale || text[1] != '\0')
        return false;
    scale = text[0] - '0';
    return true;
}

double dpiFromResources(const std::string& resources)
{
    std::istringstream lines(resources);
    std::string line;
    const std::string key = "Xft.dpi:";
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const char* value = line.c_str() + key.size();
        char* end = nullptr;
        double dpi = std::strtod(value, &end);
        // strtod leaves end at value when it finds no number; the line is then passed over and a
        // later one may still answer.
        if (end != value && dpi > 0)
            return dpi;
    }
    return 0;
}

int scaleFromDpi(double dpi)
{
    // Bounded before the conversion: rounding a ratio beyond the range of the
    // integer (1e30, infinity) is undefined, and a huge value means the
    // largest scale.
    double ratio = dpi / 96.0;
    // Written as a negation so that a NaN, which fails every ordered comparison, also gives 1.
    if (!(ratio >= 1))
        return 1;
    if (ratio >= largestAskedScale)
        return largestAskedScale;
    // 144 dpi is a ratio of 1.5 and rounds to 2; 120 dpi is 1.25 and rounds to 1.
    return static_cast<int>(std::lround(ratio));
}

ScaleFactor fitScaleToScreen(int scale, int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return ScaleFactor();
    // Scale 2 needs 1600 x 1200, so a 1920 x 1080 screen fails on its height.
    if (800 * scale <= screenWidth && 600 * scale <= screenHeight)
        return { scale, 1 };
    return fittingScale(screenWidth, screenHeight, 800, 600);
}

// GDK_SCALE is the desktop's setting, not ours: a value that is not a whole
// number (or one above 4) is passed over, or taken at 4.
static bool gdkScaleValue(const char* text, int& scale)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1)
        return false;
    scale = value > largestAskedScale ? largestAskedScale : static_cast<int>(value);
    return true;
}

static ScaleChoice explicitChoice(const char* text, const char* source)
{
    ScaleChoice choice;
    choice.source = source;
    if (!parseScaleValue(text, choice.requested)) {
        choice.valid = false;
        choice.error = std::string("velmarino: invalid ") + source + " value '" + text
            + "': the scale must be a whole number from 1 to 4";
    }
    return choice;
}

ScaleChoice chooseScale(const ScaleSources& sources)
{
    ScaleChoice choice;
    int value = 1;
    double dpi = 0;
    // An empty option still counts as given and is refused, while an empty VELMARINO_SCALE counts
    // as unset.
    if (sources.option)
        choice = explicitChoice(sources.option, "--scale");
    else if (sources.velmarinoScale && *sources.velmarinoScale)
        choice = explicitChoice(sources.velmarinoScale, "VELMARINO_SCALE");
    else if (gdkScaleValue(sources.gdkScale, value)) {
        choice.source = "GDK_SCALE";
        choice.requested = value;
    } else if ((dpi = dpiFromResources(sources.resources)) > 0) {
        choice.source = "Xft.dpi";
        choice.requested = scaleFromDpi(dpi);
    }
    if (!choice.valid)
        return choice;
    choice.scale = fitScaleToScreen(choice.requested, sources.screenWidth, sources.screenHeight);
    return choice;
}
