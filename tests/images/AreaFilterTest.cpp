#include <gtest/gtest.h>

#include "images/AreaFilter.h"
#include "images/PixelReplication.h"

#include <cstdlib>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

// A grey picture: one value a pixel, written as three equal channels.
Bytes grey(const std::vector<int>& values)
{
    Bytes rgb;
    for (int value : values)
        rgb.insert(rgb.end(), 3, static_cast<unsigned char>(value));
    return rgb;
}

Bytes filtered(const Bytes& rgb, int width, int height, int newWidth, int newHeight)
{
    PixelBuffer out = areaFilter(rgb.data(), width, height, newWidth, newHeight);
    if (!out)
        return Bytes();
    return Bytes(out.get(), out.get() + static_cast<size_t>(newWidth) * newHeight * 3);
}

} // namespace

// Small pictures whose averages can be worked out by hand: each result pixel
// is the mean of the source under it, weighted by the part it covers.
TEST(AreaFilter, AveragesTheCoveredAreas)
{
    const struct {
        const char* what;
        std::vector<int> source;
        int width, height, newWidth, newHeight;
        std::vector<int> expected;
    } cases[] = {
        { "the same size", { 10, 20, 30, 40 }, 2, 2, 2, 2, { 10, 20, 30, 40 } },
        { "halved", { 10, 30 }, 2, 1, 1, 1, { 20 } },
        { "a half rounded up", { 10, 21 }, 2, 1, 1, 1, { 16 } },
        { "doubled", { 10, 90 }, 2, 1, 4, 1, { 10, 10, 90, 90 } },
        { "two to three", { 0, 90 }, 2, 1, 3, 1, { 0, 45, 90 } },
        { "three to two", { 0, 90, 180 }, 3, 1, 2, 1, { 30, 150 } },
        { "five to four", { 0, 100, 0, 100, 0 }, 5, 1, 4, 1, { 20, 60, 60, 20 } },
        { "a column", { 0, 90 }, 1, 2, 1, 3, { 0, 45, 90 } },
        { "both axes", { 0, 100, 100, 200 }, 2, 2, 1, 1, { 100 } },
        { "two by two to three by three", { 0, 90, 90, 180 }, 2, 2, 3, 3,
            { 0, 45, 90, 45, 90, 135, 90, 135, 180 } },
        { "one pixel to many", { 77 }, 1, 1, 3, 2, { 77, 77, 77, 77, 77, 77 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            filtered(grey(c.source), c.width, c.height, c.newWidth, c.newHeight), grey(c.expected))
            << c.what;
}

// The channels are averaged apart; a uniform picture stays its colour at
// every size; a whole enlargement is pixel replication.
TEST(AreaFilter, KeepsColoursAndAgreesWithReplication)
{
    const Bytes redGreen = { 255, 0, 0, 0, 255, 0 };
    EXPECT_EQ(filtered(redGreen, 2, 1, 1, 1), (Bytes { 128, 128, 0 }));

    Bytes uniform;
    for (int i = 0; i < 63 * 101; ++i)
        uniform.insert(uniform.end(), { 7, 127, 0 });
    for (int size : { 30, 50, 63, 113, 114, 187, 252 }) {
        const Bytes out = filtered(uniform, 63, 101, size, size * 101 / 63);
        for (size_t i = 0; i < out.size(); i += 3)
            ASSERT_EQ(Bytes(out.begin() + i, out.begin() + i + 3), (Bytes { 7, 127, 0 })) << size;
    }

    std::srand(31);
    Bytes picture(9 * 7 * 3);
    for (unsigned char& byte : picture)
        byte = static_cast<unsigned char>(std::rand());
    for (int scale : { 2, 3 }) {
        PixelBuffer blocks = replicatePixels(picture.data(), 9, 7, 3, 9 * 3, scale, 9 * 3 * scale);
        ASSERT_TRUE(blocks);
        const Bytes replicated(blocks.get(), blocks.get() + 9 * 7 * 3 * scale * scale);
        EXPECT_EQ(filtered(picture, 9, 7, 9 * scale, 7 * scale), replicated) << scale;
    }
}

// With black as the key: a result pixel is a hole where holes cover half of
// it or more, else the mean of the other pixels alone.
TEST(AreaFilter, KeyedHolesStayHolesAndDoNotBlend)
{
    const struct {
        const char* what;
        std::vector<int> source;
        int width, newWidth;
        std::vector<int> expected;
    } cases[] = {
        { "holes", { 0, 0 }, 2, 3, { 0, 0, 0 } },
        { "half a hole is a hole", { 0, 90 }, 2, 1, { 0 } },
        { "a hole beside a colour", { 0, 90 }, 2, 3, { 0, 0, 90 } },
        { "the others' mean", { 0, 60, 120 }, 3, 1, { 90 } },
        { "doubled", { 0, 90 }, 2, 4, { 0, 0, 90, 90 } },
        { "no holes: the plain filter", { 0 + 30, 90 }, 2, 3, { 30, 60, 90 } },
    };
    for (const auto& c : cases) {
        const Bytes source = grey(c.source);
        PixelBuffer out = areaFilterKeyed(source.data(), c.width, 1, c.newWidth, 1, 0x000000);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(Bytes(out.get(), out.get() + c.newWidth * 3), grey(c.expected)) << c.what;
    }
    // Dark colours whose mean rounds to the key keep a colour of their own.
    const Bytes dark = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    PixelBuffer out = areaFilterKeyed(dark.data(), 3, 1, 1, 1, 0x000000);
    ASSERT_TRUE(out);
    EXPECT_EQ(Bytes(out.get(), out.get() + 3), (Bytes { 0, 0, 1 }));
}

TEST(AreaFilter, RefusesWhatHasNoPixels)
{
    const Bytes one = grey({ 1 });
    EXPECT_FALSE(areaFilter(nullptr, 1, 1, 2, 2));
    EXPECT_FALSE(areaFilter(one.data(), 0, 1, 2, 2));
    EXPECT_FALSE(areaFilter(one.data(), 1, 1, 0, 2));
    EXPECT_FALSE(areaFilter(one.data(), 1, 1, 2, -1));
    EXPECT_FALSE(areaFilterKeyed(nullptr, 1, 1, 2, 2, 0));
    EXPECT_FALSE(areaFilterKeyed(one.data(), 1, 0, 2, 2, 0));
}
