#include <gtest/gtest.h>

#include "toolkit/ScaleChoice.h"

#include <limits>
#include <string>

// Xft.dpi values from the desktop's resources, including ones far beyond any
// screen: a huge value means the largest scale, a tiny one the smallest, and
// neither reaches an integer conversion out of range.
TEST(ScaleChoice, DpiGivesTheNearestScaleWithinItsBounds)
{
    const struct {
        double dpi;
        int scale;
    } cases[] = {
        { 96, 1 }, { 143, 1 }, { 144, 2 }, { 192, 2 }, { 288, 3 }, { 384, 4 }, { 1000, 4 },
        { 9.9e15, 4 }, { 1e30, 4 }, { std::numeric_limits<double>::infinity(), 4 },
        { std::numeric_limits<double>::max(), 4 }, { 1e-30, 1 }, { 0, 1 }, { -1e30, 1 },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleFromDpi(c.dpi), c.scale) << "Xft.dpi " << c.dpi;
}

TEST(ScaleChoice, HugeResourceValueAsksForTheLargestScaleThatFits)
{
    for (const char* value : { "1e30", "inf", "9.9e15" }) {
        ScaleSources sources;
        sources.resources = std::string("Xft.dpi:\t") + value + "\n";
        sources.screenWidth = 2560;
        sources.screenHeight = 1600;
        ScaleChoice choice = chooseScale(sources);
        EXPECT_EQ(choice.source, "Xft.dpi") << value;
        EXPECT_EQ(choice.requested, 4) << value;
        EXPECT_EQ(choice.scale, 2) << value;
    }
}
