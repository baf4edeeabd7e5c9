/*
 * Checks how RGB bytes become an image in the server's own pixel layout, and how that layout is
 * found by probing a form's window. The result is kept in the global probedVisual, which
 * conversions share, so the fixture resets it before each test. The tests then follow the bytes
 * into a window or a pixmap and read the colours back from the server.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "toolkit/ServerImage.h"
#include "toolkit/DrawingSurface.h"

#include <X11/Xutil.h>
#include <vector>

// Each test starts from a layout that has not been probed yet.
class ServerImageTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // A depth of 0 marks the layout as not probed. The three indices are byte positions within
        // a pixel, here the standard blue, green, red order, which stays in force if probing
        // fails.
        probedVisual.visualDepth = 0;
        probedVisual.ixRosso = 2;
        probedVisual.ixVerde = 1;
        probedVisual.ixBlu = 0;
    }
};

static const unsigned char redThenBlue[] = { 255, 0, 0, 0, 0, 255 };

TEST_F(ServerImageTest, ProbeFindsTheStandardLayoutOnceAndLogsNothing)
{
    // Wrong starting values show that the probe really searched.
    probedVisual.ixRosso = 5;
    probedVisual.ixVerde = 6;
    probedVisual.ixBlu = 7;
    probeVisual(form);
    EXPECT_EQ(probedVisual.ixRosso, 2);
    EXPECT_EQ(probedVisual.ixVerde, 1);
    EXPECT_EQ(probedVisual.ixBlu, 0);
    EXPECT_EQ(probedVisual.visualDepth, 24);
    EXPECT_EQ(probedVisual.visualBitsPerPixel, 32);
    EXPECT_EQ(probedVisual.visualBitmapPad, 32);
    EXPECT_EQ(probedVisual.visualFormat, ZPixmap);
    EXPECT_EQ(probedVisual.visualXOffset, 0);
    EXPECT_TRUE(newLogLines().empty());
    EXPECT_EQ(pixel(0, 0), static_cast<uint32_t>(background)); // no probe dot stays

    // The depth is now set, so the false index survives the call; a new search would have put 2
    // back.
    probedVisual.ixRosso = 9; // a second probe does not run
    probeVisual(form);
    EXPECT_EQ(probedVisual.ixRosso, 9);
    probedVisual.ixRosso = 2;
}

// A window that begins left of and above the screen (a table on a screen
// smaller than itself) is probed on its first pixel on the screen.
TEST_F(ServerImageTest, AWindowPartlyOffTheScreenIsProbedWhereItShows)
{
    Form* offside = openForm(-30, -20, 0x101010);
    probeVisual(offside);
    EXPECT_EQ(probedVisual.visualDepth, 24);
    EXPECT_EQ(probedVisual.ixRosso, 2);
    EXPECT_TRUE(newLogLines().empty());
    // With its origin at -30, -20, the window's pixel (30, 20) lies at the screen's corner (0, 0).
    // It must show the form's colour again after the probe.
    EXPECT_EQ(readPixel(display, offside->getWindow(), 30, 20), 0x101010u);
}

TEST_F(ServerImageTest, TwoPixelsBecomeTheServerBytesAndShowTheirColours)
{
    ServerImage* image = createServerImage(form, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    // Two pixels of 32 bits take 8 bytes, with no padding at the end of the row.
    ASSERT_EQ(image->bytes_per_line, 8);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->depth, 24);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(image->data);
    // Red's 255 lands at offset 2 of the first pixel; blue's lands at offset 0 of the second,
    // which is byte 4. The fourth byte of each pixel stays 0.
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8),
        (std::vector<unsigned char> { 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00 }));
    {
        DrawingSurface surface(form);
        surface.putImage(30, 40, 0, 0, image);
    }
    EXPECT_EQ(pixel(30, 40), 0xFF0000u);
    EXPECT_EQ(pixel(31, 40), 0x0000FFu);
    EXPECT_TRUE(newLogLines().empty());
    destroyServerImage(image);
    destroyServerImage(nullptr);
}

TEST_F(ServerImageTest, ANullBufferGivesNoImageAndNoProbe)
{
    EXPECT_EQ(createServerImage(form, nullptr, 2, 1), nullptr);
    EXPECT_EQ(probedVisual.visualDepth, 0);
    EXPECT_EQ(pixel(0, 0), background); // the probe pixel was never drawn
}

TEST_F(ServerImageTest, AWindowThatCannotBeReadBackKeepsTheStandardLayout)
{
    Form* hidden = openForm(400, 0, 0x101010);
    hidden->hide();
    XSync(display, False);
    // The failed probe leaves the depth at 0, so probing stays possible later, while the
    // conversion below still works with the standard indices.
    probeVisual(hidden);
    EXPECT_EQ(probedVisual.visualDepth, 0);
    ServerImage* image = createServerImage(hidden, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(image->data);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[4], 0xFF);
    destroyServerImage(image);
    std::vector<std::string> lines = newLogLines();
    // The explicit probe and the conversion together leave a single warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("WARNING pixel-layout probe failed", 0), 0u) << lines[0];

    // Once the form can be read, a later conversion probes for real.
    hidden->showWindow();
    // The server must have handled the mapping before the window's pixels can be read.
    XSync(display, False);
    probeVisual(hidden);
    EXPECT_EQ(probedVisual.visualDepth, 24);
    EXPECT_EQ(newLogLines().size(), 1u);
}

TEST_F(ServerImageTest, APixmapHoldsACopyOfTheImage)
{
    ServerImage* image = createServerImage(form, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    unsigned long pixmap = makePixmap(form, image);
    ASSERT_NE(pixmap, 0u);
    Snapshot copy(display, pixmap, 0, 0, 2, 1);
    EXPECT_EQ(copy.at(0, 0), 0xFF0000u);
    EXPECT_EQ(copy.at(1, 0), 0x0000FFu);
    // The pixmap and the image are released separately, each by its own call.
    XFreePixmap(display, pixmap);
    destroyServerImage(image);
}
