/*
 * Draws shapes, images and bitmap files through a DrawingSurface on the fixture's form, then reads
 * the window back pixel by pixel to pin down which pixels each call touches. Single spots are read
 * with pixel; areas are taken with grab, whose Snapshot is indexed by window coordinates, not by
 * offsets into the snapshot. imageOf and bmp24 build the pictures in memory, and a test that
 * creates an image destroys it itself at its end. Surfaces on one form share a graphics context,
 * so the order of calls matters: a colour of -1 uses the colour left by an earlier call.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "TestSupport.h"

#include "controls/MyImage.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/FontSpec.h"

#include <X11/Xutil.h>
#include <algorithm>

using SurfaceTest = FormFixture;

// Colours are 0xRRGGBB, the same form in which pixel and Snapshot::at give them back, so a drawn
// colour can be compared directly with a read one.
static const int64_t yellow = 0xFFFF00;
static const int64_t red = 0xFF0000;
static const int64_t blue = 0x0000FF;
static const int64_t green = 0x00FF00;

TEST_F(SurfaceTest, FillRectangleFillsOnePixelLessEachWay)
{
    DrawingSurface surface(form);
    ASSERT_TRUE(surface.isReady());
    surface.fillRectangle(0, 0, 10, 10, 0, -1, yellow);
    Snapshot shot = grab(0, 0, 12, 12);
    // The loop runs to 10, two columns and rows past the last filled pixel at 8, so a fill that is
    // one pixel too large fails here.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(shot.at(x, y), (x < 9 && y < 9) ? yellow : background) << x << "," << y;

    // A border is drawn around the filled area, in its own colour.
    surface.fillRectangle(40, 40, 10, 10, 1, red, yellow);
    // The border lies inside the same reduced size as the fill: for x 40 and width 10 it takes
    // columns 40 and 48, and column 49 is already outside.
    EXPECT_EQ(pixel(40, 40), red);
    EXPECT_EQ(pixel(48, 44), red);
    EXPECT_EQ(pixel(44, 48), red);
    EXPECT_EQ(pixel(44, 44), yellow);
    EXPECT_EQ(pixel(49, 44), background);
}

// Unlike fillRectangle, the outline uses the full size: x 20 with width 10 ends at column 29, y 20
// with height 6 at row 25. The snapshot starts one pixel before the outline, so the surroundings
// and the hollow middle are checked too.
TEST_F(SurfaceTest, RectangleOutlineCoversTheWholeSize)
{
    DrawingSurface surface(form);
    surface.drawRectangle(20, 20, 10, 6, 1, yellow);
    Snapshot shot = grab(19, 19, 13, 9);
    for (int y = 19; y < 28; ++y) {
        for (int x = 19; x < 32; ++x) {
            bool inside = x >= 20 && x <= 29 && y >= 20 && y <= 25;
            bool edge = inside && (x == 20 || x == 29 || y == 20 || y == 25);
            EXPECT_EQ(shot.at(x, y), edge ? yellow : background) << x << "," << y;
        }
    }
    // A wider line is used for that call only.
    surface.drawRectangle(60, 60, 20, 20, 3, red);
    EXPECT_EQ(pixel(59, 70), red);
    EXPECT_EQ(pixel(61, 70), red);
    surface.drawLineSolid(100, 100, 140, 100, blue);
    EXPECT_EQ(pixel(120, 100), blue);
    EXPECT_EQ(pixel(120, 99), background);
    EXPECT_EQ(pixel(120, 101), background);
}

TEST_F(SurfaceTest, LinesDashesPolygonsAndKeptColour)
{
    DrawingSurface surface(form);
    surface.drawLine(10, 10, 89, 10, 1, yellow);
    Snapshot dashed = grab(10, 10, 80, 1);
    // Only the share of lit pixels is checked, more than 20 and fewer than 60 of 80, so the test
    // does not depend on the exact dash lengths or on where the pattern begins.
    int lit = 0;
    for (int x = 10; x < 90; ++x)
        lit += dashed.at(x, 10) == yellow;
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 60);
    // The style returns to solid afterwards; -1 keeps the previous colour.
    surface.drawLine(10, 20, 89, 20, 0, -1);
    Snapshot solid = grab(10, 20, 80, 1);
    for (int x = 10; x < 90; ++x)
        EXPECT_EQ(solid.at(x, 20), yellow) << x;

    // The last point repeats the first to close the triangle. Its slanted side runs along x + y =
    // 260, so (110, 110) is inside and (150, 150) is outside; the two red points lie on the top
    // and left sides.
    const SurfacePoint triangle[] = { { 100, 100 }, { 160, 100 }, { 100, 160 }, { 100, 100 } };
    surface.fillPolygon(triangle, 4, 1, red, blue);
    EXPECT_EQ(pixel(110, 110), blue);
    EXPECT_EQ(pixel(130, 100), red);
    EXPECT_EQ(pixel(100, 130), red);
    EXPECT_EQ(pixel(150, 150), background);

    // The point (220, 30) lies halfway along the straight way back from the last corner to the
    // first, so finding background there shows that the path is neither closed nor filled.
    const SurfacePoint corner[] = { { 200, 10 }, { 240, 10 }, { 240, 50 } };
    surface.drawLines(corner, 3, 5, green);
    EXPECT_EQ(pixel(220, 10), green);
    EXPECT_EQ(pixel(240, 30), green);
    EXPECT_EQ(pixel(220, 30), background);

    // The ellipse fits a box given by corner and size: the centre (220, 110) is filled, while
    // (201, 101), just inside the box's corner, stays clear.
    surface.fillEllipse(200, 100, 40, 20, 0, -1, red);
    EXPECT_EQ(pixel(220, 110), red);
    EXPECT_EQ(pixel(201, 101), background);
    surface.drawPoint(300, 200, 0x123456);
    EXPECT_EQ(surface.getPixel(300, 200), 0x123456u);
}

// Surfaces on one form share its graphics context; a surface opened inside
// another one's paint must not change the colours the outer one keeps.
TEST_F(SurfaceTest, ANestedSurfaceLeavesTheOuterOnesColoursAlone)
{
    // The outer surface now keeps two colours: yellow from the fill, which the -1 in drawText
    // leaves alone, and blue as its background, which shows only later in the gaps of the
    // double-dashed line.
    DrawingSurface outer(form);
    outer.fillRectangle(0, 0, 4, 4, 0, -1, yellow);
    outer.drawText(0, 0, 0, 0, "", -1, blue, nullptr, 0);
    {
        // The inner surface sets red on the shared context while the outer one is still alive. Its
        // own -1 must give red, and the outer surface's next -1 must give yellow again.
        DrawingSurface inner(form);
        inner.fillRectangle(10, 0, 4, 4, 0, -1, red);
        inner.drawLine(10, 10, 10, 10, 0, -1);
        EXPECT_EQ(pixel(10, 10), red);
    }
    outer.drawLine(20, 0, 20, 0, 0, -1);
    EXPECT_EQ(pixel(20, 0), yellow);
    // A double-dashed line draws its gaps in the surface's background.
    outer.drawLine(30, 20, 89, 20, 2, -1);
    Snapshot line = grab(30, 20, 60, 1);
    int gaps = 0;
    for (int x = 30; x < 90; ++x)
        gaps += line.at(x, 20) == blue;
    EXPECT_GT(gaps, 10);
    // A new surface starts white, whatever the last one left.
    DrawingSurface fresh(form);
    fresh.drawLine(40, 0, 40, 0, 0, -1);
    EXPECT_EQ(pixel(40, 0), 0xFFFFFFu);
}

TEST_F(SurfaceTest, ASurfaceWithoutAWindowDrawsNothing)
{
    // This form has a display but was never shown, so it has no window to draw on. The calls must
    // do nothing, and the log must hold a single line although four calls follow the failed setup.
    Form unshown(nullptr);
    unshown.setDisplay(&testConnection());
    DrawingSurface surface(&unshown);
    EXPECT_FALSE(surface.isReady());
    surface.fillRectangle(0, 0, 50, 50, 1, red, red);
    surface.drawText(0, 0, 100, 40, "text", red, red, nullptr, 0);
    surface.putImage(0, 0, 0, 0, nullptr);
    EXPECT_EQ(surface.charWidthM(), 0);
    EXPECT_EQ(newLogLines(), std::vector<std::string> { "Errore nella creazione del GC" });
    EXPECT_EQ(pixel(10, 10), background);
}

// A server image of the given colours, one row after the other.
static ServerImage* imageOf(Form* form, int width, int height, const std::vector<uint32_t>& colours)
{
    // Three bytes per pixel, red first: 0x0000FF becomes 0, 0, 255. The caller owns the returned
    // image, and the tests check it for null before use.
    std::vector<unsigned char> rgb;
    for (uint32_t c : colours) {
        rgb.push_back((c >> 16) & 0xFF);
        rgb.push_back((c >> 8) & 0xFF);
        rgb.push_back(c & 0xFF);
    }
    return MyImage::createServerImage(form, rgb.data(), width, height);
}

// The mask drops whatever the server image holds above the 24 colour bits, so the result compares
// equal to a plain 0xRRGGBB value.
static uint32_t imagePixel(ServerImage* image, int x, int y)
{
    return XGetPixel(image, x, y) & 0xFFFFFF;
}

TEST_F(SurfaceTest, KeyedImageShowsTheWindowThroughBlackAndKeepsWhatItSaw)
{
    ServerImage* image = imageOf(form, 3, 2, { 0, blue, 0, blue, 0, yellow });
    ASSERT_NE(image, nullptr);
    DrawingSurface surface(form);
    surface.fillRectangle(10, 10, 5, 4, 0, -1, red);
    surface.putImageKeyed(10, 10, 3, 2, image, 0);
    Snapshot first = grab(10, 10, 3, 2);
    // Index i stands for column i % 3 and row i / 3. Entry 4, for example, is (11, 11): black in
    // the image, so the red fill shows through.
    std::vector<uint32_t> shown = { (uint32_t)red, blue, red, blue, red, yellow };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(first.at(10 + i % 3, 10 + i / 3), shown[i]) << i;
    // The image kept the red it was drawn over, so a second place shows red
    // where it was black, whatever lies underneath there.
    EXPECT_EQ(imagePixel(image, 0, 0), red);
    surface.fillRectangle(40, 40, 5, 4, 0, -1, green);
    surface.putImageKeyed(40, 40, 3, 2, image, 0);
    EXPECT_EQ(pixel(40, 40), red);
    EXPECT_EQ(pixel(41, 40), blue);
    MyImage::destroyServerImage(image);
}

TEST_F(SurfaceTest, PixmapKeyedDrawsAPartAndLeavesTheImageAlone)
{
    // Two frames of 2 x 1 side by side; the second is drawn.
    ServerImage* sheet = imageOf(form, 4, 1, { blue, blue, 0, yellow });
    ASSERT_NE(sheet, nullptr);
    DrawingSurface surface(form);
    surface.fillRectangle(10, 10, 4, 3, 0, -1, red);
    // The source offset (2, 0) selects the second frame, and its black pixel lets the red through.
    // In contrast to putImageKeyed, the window's pixels are not written back, so the sheet can be
    // drawn again elsewhere.
    surface.drawPixmapKeyed(10, 10, 2, 1, sheet, 2, 0, 0);
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(11, 10), yellow);
    EXPECT_EQ(pixel(12, 10), red);
    EXPECT_EQ(imagePixel(sheet, 2, 0), 0u);

    // No key applies here: the part starting at source column 1 is one blue and one black pixel,
    // and the black is copied as it is.
    surface.putImagePart(30, 30, 2, 1, sheet, 1, 0);
    EXPECT_EQ(pixel(30, 30), blue);
    EXPECT_EQ(pixel(31, 30), 0u);
    EXPECT_EQ(pixel(32, 30), background);
    MyImage::destroyServerImage(sheet);
}

TEST_F(SurfaceTest, ImagesAreNeverReadPastTheirSize)
{
    ServerImage* image = imageOf(form, 2, 2, { blue, blue, blue, blue });
    ASSERT_NE(image, nullptr);
    DrawingSurface surface(form);
    // Width and height 0 mean the image's own size. The larger request of 10 x 10 is cut to the
    // same 2 x 2 pixels.
    surface.putImage(50, 50, 0, 0, image);
    surface.putImageKeyed(60, 50, 10, 10, image, 0);
    EXPECT_EQ(pixel(51, 51), blue);
    EXPECT_EQ(pixel(52, 51), background);
    EXPECT_EQ(pixel(61, 51), blue);
    EXPECT_EQ(pixel(62, 51), background);
    MyImage::destroyServerImage(image);
}

// A 24-bit BMP file of 2 x 2 pixels, given top row first as 0xRRGGBB.
static std::string bmp24(
    uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight)
{
    // BMP numbers are stored with the lowest byte first, whatever the byte order of the machine
    // running the test.
    auto le32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string file = "BM";
    // The headers take 14 + 40 = 54 bytes. Each row is 2 x 3 = 6 bytes padded to 8, so two rows
    // add 16.
    le32(file, 54 + 16);
    le32(file, 0);
    le32(file, 54);
    le32(file, 40);
    le32(file, 2);
    le32(file, 2);
    // One plane and 24 bits per pixel, as two 16-bit numbers. The length 4 must be given, because
    // the text contains zero bytes and would otherwise end at the first one.
    file += std::string("\x01\x00\x18\x00", 4);
    for (int i = 0; i < 6; ++i)
        le32(file, 0);
    auto bgr = [](std::string& s, uint32_t c) {
        s += static_cast<char>(c & 0xFF);
        s += static_cast<char>((c >> 8) & 0xFF);
        s += static_cast<char>((c >> 16) & 0xFF);
    };
    // A positive height in a BMP means the bottom row comes first, so the rows are written in
    // reverse of the parameters.
    for (auto row :
        { std::make_pair(bottomLeft, bottomRight), std::make_pair(topLeft, topRight) }) {
        bgr(file, row.first);
        bgr(file, row.second);
        // Every row must fill a multiple of four bytes.
        file += std::string(2, '\0');
    }
    return file;
}

TEST_F(SurfaceTest, BitmapFilesAreDrawnPlainOrKeyed)
{
    TempDir dir;
    std::string path = dir.file("four.bmp");
    writeWholeFile(path, bmp24(red, green, 0x000000, blue));
    DrawingSurface surface(form);
    surface.fillRectangle(10, 10, 30, 30, 0, -1, yellow);
    // A size larger than the file's never reads past its pixels.
    surface.drawBitmapFile(10, 10, 20, 20, 24, path);
    // The bottom-left pixel is black and is painted as black here; the keyed call below leaves the
    // yellow in its place.
    EXPECT_EQ(pixel(10, 10), red);
    EXPECT_EQ(pixel(11, 10), green);
    EXPECT_EQ(pixel(10, 11), 0u);
    EXPECT_EQ(pixel(11, 11), blue);
    EXPECT_EQ(pixel(12, 10), yellow);

    surface.drawBitmapFileKeyed(20, 20, 2, 2, 24, path);
    EXPECT_EQ(pixel(20, 21), yellow);
    EXPECT_EQ(pixel(21, 21), blue);

    // A missing file or another depth draws nothing.
    surface.drawBitmapFile(30, 30, 2, 2, 24, dir.file("none.bmp"));
    surface.drawBitmapFile(30, 30, 2, 2, 16, path);
    EXPECT_EQ(pixel(30, 30), yellow);
}
