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
        // 1600 / 600: the height decides on a 2560 x 1600 screen.
        EXPECT_EQ(choice.scale, (ScaleFactor { 8, 3 })) << value;
    }
}

// A whole scale that fits is kept; one that does not is lowered to the
// largest size that fits, a fraction, below 1 on a screen smaller than the
// table, never below the minimum.
TEST(ScaleChoice, TheTableFitsTheScreen)
{
    const struct {
        int scale, width, height;
        ScaleFactor fitted;
    } cases[] = {
        { 1, 1280, 1024, { 1, 1 } }, { 2, 1600, 1200, { 2, 1 } }, { 2, 1280, 1024, { 8, 5 } },
        { 4, 2560, 1600, { 8, 3 } }, { 1, 640, 480, { 4, 5 } }, { 1, 1024, 500, { 5, 6 } },
        { 1, 200, 100, { 1, 2 } }, { 3, 0, 0, { 1, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitScaleToScreen(c.scale, c.width, c.height), c.fitted)
            << c.scale << " on " << c.width << " x " << c.height;
}

// The conversions at whole and fractional scales: a coordinate is rounded
// down, a press maps back to the logical pixel drawn there, and lengths are
// the distance between converted edges.
TEST(DisplayScale, ConvertsByEdgesAndMapsPressesBack)
{
    struct Reset {
        ~Reset() { setDisplayScale(1); }
    } reset;
    for (ScaleFactor scale : { ScaleFactor { 1, 1 }, ScaleFactor { 2, 1 }, ScaleFactor { 9, 5 },
             ScaleFactor { 1777, 600 }, ScaleFactor { 4, 5 }, ScaleFactor { 1, 2 } }) {
        setDisplayScale(scale);
        ASSERT_EQ(displayScale(), scale);
        for (int x = -30; x <= 830; ++x) {
            const int left = toDevice(x), right = toDevice(x + 1);
            ASSERT_LE(left, right) << scaleText(scale) << " at " << x;
            // Every device pixel of the logical pixel's block maps back to it.
            for (int device = left; device < right; ++device)
                ASSERT_EQ(toLogical(device), x) << scaleText(scale) << " device " << device;
            ASSERT_EQ(toDeviceSpan(x, 63), toDevice(x + 63) - left);
        }
    }
    setDisplayScale(ScaleFactor { 9, 5 });
    EXPECT_EQ(toDevice(600), 1080);
    EXPECT_EQ(toDevice(20), 36);
    EXPECT_EQ(toDeviceSpan(20, 63), 113);
    EXPECT_EQ(toDeviceSpan(86, 63), 114);
    EXPECT_EQ(toDevice(-1), -2);
    EXPECT_EQ(toLogical(-1), -1);
    EXPECT_EQ(toDeviceRounded(13), 23);
    EXPECT_EQ(toLogicalRounded(23), 13);
    setDisplayScale(3);
    EXPECT_EQ(toDevice(-1), -3);
    EXPECT_EQ(toLogical(-1), -1);
    EXPECT_EQ(toLogical(-4), -2);
    EXPECT_EQ(toDeviceRounded(13), 39);
}

TEST(DisplayScale, FractionsAreReducedClampedAndWritten)
{
    EXPECT_EQ(scaleFactor(1080, 600), (ScaleFactor { 9, 5 }));
    EXPECT_EQ(scaleFactor(2400, 600), (ScaleFactor { 4, 1 }));
    EXPECT_EQ(scaleFactor(9000, 600), (ScaleFactor { 4, 1 }));
    EXPECT_EQ(scaleFactor(100, 600), (ScaleFactor { 1, 2 }));
    EXPECT_EQ(scaleFactor(0, 600), (ScaleFactor { 1, 1 }));
    EXPECT_EQ(fittingScale(1920, 1080, 800, 600), (ScaleFactor { 9, 5 }));
    EXPECT_EQ(fittingScale(1000, 700, 800, 600), (ScaleFactor { 7, 6 }));
    EXPECT_EQ(fittingScale(1500, 1000, 800, 600), (ScaleFactor { 5, 3 }));
    const struct {
        ScaleFactor scale;
        const char* text;
    } texts[] = { { { 2, 1 }, "2" }, { { 9, 5 }, "1.8" }, { { 31, 40 }, "0.775" },
        { { 7, 6 }, "1.167" }, { { 1777, 600 }, "2.962" } };
    for (const auto& t : texts)
        EXPECT_EQ(scaleText(t.scale), t.text);
}
