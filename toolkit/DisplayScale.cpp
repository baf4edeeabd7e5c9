/*
 * Holds the program's current scale and builds scales as reduced, bounded fractions. Setting a
 * scale passes through scaleFactor, so the stored value has a positive denominator and lies within
 * the two bounds.
 */
#include "toolkit/DisplayScale.h"

#include <numeric>

static ScaleFactor currentScale;

bool scaleBelow(ScaleFactor a, ScaleFactor b)
{
    // Cross-multiplying holds for positive denominators: 9/5 is below 2 because 9 * 1 < 2 * 5.
    return static_cast<int64_t>(a.numerator) * b.denominator
        < static_cast<int64_t>(b.numerator) * a.denominator;
}

static ScaleFactor clampScale(ScaleFactor scale)
{
    if (scaleBelow(scale, minimumDisplayScale))
        return minimumDisplayScale;
    if (scaleBelow(maximumDisplayScale, scale))
        return maximumDisplayScale;
    return scale;
}

ScaleFactor scaleFactor(int64_t numerator, int64_t denominator)
{
    if (numerator < 1 || denominator < 1)
        return ScaleFactor();
    // Beyond the bounds the exact value does not matter, and the clamp keeps
    // the fraction small enough for the int fields.
    const int64_t limit = 1 << 20;
    // This test and the next lean on the maximum having denominator 1 and the minimum numerator 1;
    // other bounds need the full cross product.
    if (numerator >= denominator * maximumDisplayScale.numerator)
        return maximumDisplayScale;
    if (numerator * minimumDisplayScale.denominator <= denominator)
        return minimumDisplayScale;
    // The ratio lies between 1/2 and 4 here, so halving never brings either number to 0, but
    // dropped remainders can shift it slightly, hence the clamp at the end.
    while (numerator > limit || denominator > limit) {
        numerator /= 2;
        denominator /= 2;
    }
    const int64_t common = std::gcd(numerator, denominator);
    return clampScale(
        { static_cast<int>(numerator / common), static_cast<int>(denominator / common) });
}

ScaleFactor fittingScale(int deviceWidth, int deviceHeight, int logicalWidth, int logicalHeight)
{
    if (logicalWidth < 1 || logicalHeight < 1 || deviceWidth < 1 || deviceHeight < 1)
        return minimumDisplayScale;
    // The smaller of the two ratios, compared without division.
    if (static_cast<int64_t>(deviceWidth) * logicalHeight
        <= static_cast<int64_t>(deviceHeight) * logicalWidth)
        return scaleFactor(deviceWidth, logicalWidth);
    // 1920 x 1080 for 800 x 600 gets here, as 1920 * 600 exceeds 1080 * 800, and yields 1080/600 =
    // 9/5.
    return scaleFactor(deviceHeight, logicalHeight);
}

std::string scaleText(ScaleFactor scale)
{
    const int64_t thousandths = (static_cast<int64_t>(scale.numerator) * 2000 + scale.denominator)
        / (2 * static_cast<int64_t>(scale.denominator));
    std::string text = std::to_string(thousandths / 1000);
    int64_t rest = thousandths % 1000;
    if (rest == 0)
        return text;
    // Adding 1000 keeps leading zeros: for 21/20 the rest 50 becomes 1050, then 050, then 05,
    // which reads 1.05.
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return text + "." + decimals;
}

ScaleFactor displayScale()
{
    return currentScale;
}

void setDisplayScale(ScaleFactor scale)
{
    currentScale = scaleFactor(scale.numerator, scale.denominator);
}

void setDisplayScale(int wholeScale)
{
    // A whole scale of 0 or less becomes 1, not the minimum.
    setDisplayScale(ScaleFactor { wholeScale, 1 });
}
