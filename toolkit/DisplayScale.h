// The display scale: the factor s by which every logical coordinate and size
// of the program becomes device pixels on the screen. It is a fraction (9/5
// for a 600-pixel table in a window 1080 pixels high), chosen at start and
// changed only by a resizable form whose window got a new size while no other
// form is open (toolkit/Form_resize.cpp). Controls, dialogs and the table keep
// their own logical coordinates; the drawing surface, the forms' windows, the
// fonts, the pictures and the event loop's pointer coordinates are the only
// places that convert, and all of them convert through these functions.
//
// A coordinate x becomes the device pixel floor(x s): logical pixel x covers
// the device pixels from toDevice(x) up to toDevice(x + 1), so a rectangle is
// converted by its edges (toDeviceSpan) and two rectangles that meet in
// logical pixels meet in device pixels, without a gap or an overlap. At a
// whole scale every logical pixel is an s x s block, as it always was.
#pragma once

#include <cstdint>
#include <string>

// A scale as a fraction in lowest terms, with a positive denominator.
struct ScaleFactor {
    int numerator = 1;
    int denominator = 1;

    bool operator==(const ScaleFactor& other) const
    {
        return numerator == other.numerator && denominator == other.denominator;
    }
    bool operator!=(const ScaleFactor& other) const { return !(*this == other); }
    bool isWhole() const { return denominator == 1; }
};

// The smallest scale, for a screen smaller than the table, and the largest.
constexpr ScaleFactor minimumDisplayScale { 1, 2 };
constexpr ScaleFactor maximumDisplayScale { 4, 1 };

// The fraction numerator / denominator in lowest terms, kept within the
// minimum and maximum scale; 1 for a denominator or numerator below 1.
ScaleFactor scaleFactor(int64_t numerator, int64_t denominator);
// a < b.
bool scaleBelow(ScaleFactor a, ScaleFactor b);
// The largest scale at which logical width x height fits device width x
// height, within the minimum and maximum scale.
ScaleFactor fittingScale(int deviceWidth, int deviceHeight, int logicalWidth, int logicalHeight);
// The scale in decimals for the log and the player: "2", "1.8", "0.775" (at
// most three decimals, the last one rounded).
std::string scaleText(ScaleFactor scale);

// The current scale, 1 until setDisplayScale is called.
ScaleFactor displayScale();
// Sets the scale; values outside the minimum and maximum are clamped.
void setDisplayScale(ScaleFactor scale);
void setDisplayScale(int wholeScale);
// True while the scale is 1: everything is drawn exactly as it always was.
inline bool isUnitScale()
{
    const ScaleFactor scale = displayScale();
    return scale.numerator == 1 && scale.denominator == 1;
}

// Division rounded towards minus infinity.
inline int64_t floorDivide(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// The device pixel where logical coordinate x begins: floor(x s).
inline int toDevice(int logical)
{
    const ScaleFactor scale = displayScale();
    return static_cast<int>(
        floorDivide(static_cast<int64_t>(logical) * scale.numerator, scale.denominator));
}
// The device length of the logical length that begins at logical coordinate
// from: the distance between its converted edges.
inline int toDeviceSpan(int from, int length)
{
    return toDevice(from + length) - toDevice(from);
}
// A logical length in device pixels, rounded to the nearest: for measures
// that have no place (a font's pixel size, a line's width), at least 1 for a
// positive length.
inline int toDeviceRounded(int logical)
{
    const ScaleFactor scale = displayScale();
    const int device = static_cast<int>(
        floorDivide(2 * static_cast<int64_t>(logical) * scale.numerator + scale.denominator,
            2 * static_cast<int64_t>(scale.denominator)));
    return logical > 0 && device < 1 ? 1 : device;
}
// The logical pixel that covers device pixel d, the largest x with
// toDevice(x) <= d (rounded down, also when negative), so that a press maps
// back to the logical pixel drawn there.
inline int toLogical(int device)
{
    const ScaleFactor scale = displayScale();
    return static_cast<int>(
        floorDivide((static_cast<int64_t>(device) + 1) * scale.denominator - 1, scale.numerator));
}
// A device length in logical pixels, rounded to the nearest: the measures of
// the scaled font.
inline int toLogicalRounded(int device)
{
    const ScaleFactor scale = displayScale();
    return static_cast<int>(
        floorDivide(2 * static_cast<int64_t>(device) * scale.denominator + scale.numerator,
            2 * static_cast<int64_t>(scale.numerator)));
}
