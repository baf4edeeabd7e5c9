// The drawing surface at a fractional display scale (1.8): shapes are
// converted by their edges, so what meets in logical pixels meets on the
// screen, and a picture shows the area-filtered pixels of the size its place
// has, the same whether it is painted whole or in parts; a keyed picture's
// holes show what lies under it, with no fringe of the key colour.
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "images/AreaFilter.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ServerImage.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t yellow = 0xFFFF00;
constexpr int64_t red = 0xFF0000;

// floor(x 9 / 5), worked out apart from the toolkit.
int device(int logical)
{
    return logical * 9 / 5;
}

class FractionalSurfaceTest : public FormFixture {
protected:
    void SetUp() override
    {
        setDisplayScale(ScaleFactor { 9, 5 });
        FormFixture::SetUp();
    }
    void TearDown() override
    {
        FormFixture::TearDown();
        setDisplayScale(1);
    }

    // The device pixels of a row, as 'y' (yellow), 'r' (red) or '.'.
    std::string row(int y, int from, int to) const
    {
        std::string text;
        for (int x = from; x < to; ++x) {
            const uint32_t at = pixel(x, y);
            text += at == yellow ? 'y' : at == red ? 'r' : '.';
        }
        return text;
    }
};

} // namespace

TEST_F(FractionalSurfaceTest, ShapesMeetByTheirEdges)
{
    DrawingSurface surface(form);
    ASSERT_TRUE(surface.isReady());
    // Two fills side by side (each covers 10 x 10 logical pixels) and a
    // third beyond a logical pixel's gap.
    surface.fillRectangle(0, 0, 11, 11, 0, -1, yellow);
    surface.fillRectangle(10, 0, 11, 11, 0, -1, red);
    surface.fillRectangle(21, 0, 11, 11, 0, -1, yellow);
    EXPECT_EQ(row(5, 0, device(31) + 1),
        std::string(device(10), 'y') + std::string(device(20) - device(10), 'r')
            + std::string(device(21) - device(20), '.') + std::string(device(31) - device(21), 'y')
            + ".");
    // An outline's sides are one logical pixel's block wide where they lie:
    // columns 40 and 46 of an outline 7 wide.
    surface.drawRectangle(40, 20, 7, 5, 1, red);
    const int top = device(20), middle = device(22);
    EXPECT_EQ(row(middle, device(39), device(48)),
        std::string(device(40) - device(39), '.') + std::string(device(41) - device(40), 'r')
            + std::string(device(46) - device(41), '.') + std::string(device(47) - device(46), 'r')
            + std::string(device(48) - device(47), '.'));
    EXPECT_EQ(row(top, device(40), device(47)), std::string(device(47) - device(40), 'r'));
    EXPECT_EQ(row(top - 1, device(40), device(47)), std::string(device(47) - device(40), '.'));
}

TEST_F(FractionalSurfaceTest, APictureHasTheSizeOfItsPlaceWholeOrInParts)
{
    std::srand(7);
    std::vector<unsigned char> rgb(7 * 5 * 3);
    for (unsigned char& byte : rgb)
        byte = static_cast<unsigned char>(std::rand());
    ServerImage* image = createServerImage(form, rgb.data(), 7, 5);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(serverImageWidth(image), 7);
    EXPECT_EQ(serverImageHeight(image), 5);
    // Seven logical pixels from x 3 are 13 device pixels, from x 4 only 12.
    ASSERT_EQ(device(10) - device(3), 13);
    ASSERT_EQ(device(11) - device(4), 12);
    DrawingSurface surface(form);
    for (int x : { 3, 4 }) {
        const int y = 30;
        surface.putImage(x, y, 7, 5, image);
        const int width = device(x + 7) - device(x), height = device(y + 5) - device(y);
        PixelBuffer expected = areaFilter(rgb.data(), 7, 5, width, height);
        Snapshot shown = grab(device(x), device(y), width, height);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const unsigned char* want = expected.get() + (row * width + column) * 3;
                ASSERT_EQ(shown.at(device(x) + column, device(y) + row),
                    static_cast<uint32_t>((want[0] << 16) | (want[1] << 8) | want[2]))
                    << "at x " << x << ", device " << column << ", " << row;
            }
        // The pixels of the picture's size stay beside it: two parts show
        // what the whole showed.
        surface.fillRectangle(0, 0, 80, 80, 0, -1, yellow);
        surface.putImagePart(x, y, 3, 5, image, 0, 0);
        surface.putImagePart(x + 3, y, 4, 5, image, 3, 0);
        EXPECT_TRUE(grab(device(x), device(y), width, height) == shown) << "at x " << x;
    }
    // The other size is made once and kept.
    EXPECT_EQ(serverImageAt(form, image, 4, 30).pixmap, serverImageAt(form, image, 4, 30).pixmap);
    EXPECT_NE(serverImageAt(form, image, 4, 30).pixmap, serverImageAt(form, image, 3, 30).pixmap);
    EXPECT_EQ(serverImageAt(form, image, 3, 30).width, 13);
    EXPECT_EQ(serverImageAt(form, image, 4, 30).width, 12);
    destroyServerImage(image);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(FractionalSurfaceTest, AKeyedPictureKeepsItsHolesClean)
{
    // A ring of colour around black holes, and black corners.
    const std::vector<int> shape = { 0, 2, 2, 2, 0, 2, 0, 0, 1, 2, 0, 2, 1, 2, 0 };
    std::vector<unsigned char> rgb;
    for (int kind : shape)
        rgb.insert(rgb.end(),
            kind == 0       ? std::initializer_list<unsigned char> { 0, 0, 0 }
                : kind == 1 ? std::initializer_list<unsigned char> { 200, 40, 40 }
                            : std::initializer_list<unsigned char> { 40, 40, 200 });
    ServerImage* image = createServerImage(form, rgb.data(), 5, 3);
    ASSERT_NE(image, nullptr);
    DrawingSurface surface(form);
    for (int x : { 3, 4 }) {
        const int y = 50;
        surface.fillRectangle(0, 40, 80, 20, 0, -1, yellow);
        surface.drawPixmapKeyed(x, y, 5, 3, image, 0, 0, 0);
        const int width = device(x + 5) - device(x), height = device(y + 3) - device(y);
        PixelBuffer expected = areaFilterKeyed(rgb.data(), 5, 3, width, height, 0);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const unsigned char* want = expected.get() + (row * width + column) * 3;
                const uint32_t colour = (want[0] << 16) | (want[1] << 8) | want[2];
                ASSERT_EQ(pixel(device(x) + column, device(y) + row),
                    colour == 0 ? static_cast<uint32_t>(yellow) : colour)
                    << "at x " << x << ", device " << column << ", " << row;
            }
    }
    destroyServerImage(image);
}
