/*
 * Runs the image conversion against an X display: probing the server's pixel layout, turning RGB
 * bytes into a server image, drawing it and copying it to a pixmap. The layout lives in static
 * members of MyImage, where a visualDepth of 0 means that no probe has succeeded yet. Tests
 * therefore depend on what ran before them unless that state is reset. The tests release the
 * images they create with destroyServerImage.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "images/MyImage.h"
#include "toolkit/DrawingSurface.h"

#include <X11/Xutil.h>
#include <vector>

// Each test starts from a layout that has not been probed yet.
class ServerImageTest : public FormFixture {
protected:
    // Setting visualDepth back to 0 lets the next probe run, and the channel positions return to
    // blue, green, red in case an earlier test left others behind.
    void SetUp() override
    {
        FormFixture::SetUp();
        MyImage::visualDepth = 0;
        MyImage::ixRosso = 2;
        MyImage::ixVerde = 1;
        MyImage::ixBlu = 0;
    }
};

static const unsigned char redThenBlue[] = { 255, 0, 0, 0, 0, 255 };

TEST_F(ServerImageTest, ProbeFindsTheStandardLayoutOnceAndLogsNothing)
{
    // Wrong starting values show that the probe really searched.
    MyImage::ixRosso = 5;
    MyImage::ixVerde = 6;
    MyImage::ixBlu = 7;
    MyImage::probeVisual(form);
    EXPECT_EQ(MyImage::ixRosso, 2);
    EXPECT_EQ(MyImage::ixVerde, 1);
    EXPECT_EQ(MyImage::ixBlu, 0);
    EXPECT_EQ(MyImage::visualDepth, 24);
    EXPECT_EQ(MyImage::visualBitsPerPixel, 32);
    EXPECT_EQ(MyImage::visualBitmapPad, 32);
    EXPECT_EQ(MyImage::visualFormat, ZPixmap);
    EXPECT_EQ(MyImage::visualXOffset, 0);
    EXPECT_TRUE(newLogLines().empty());

    MyImage::ixRosso = 9; // a second probe does not run
    MyImage::probeVisual(form);
    EXPECT_EQ(MyImage::ixRosso, 9);
    // The member is static, so a 9 left here would outlast the test and misplace red for code that
    // does not pass through this SetUp.
    MyImage::ixRosso = 2;
}

TEST_F(ServerImageTest, TwoPixelsBecomeTheServerBytesAndShowTheirColours)
{
    ServerImage* image = MyImage::createServerImage(form, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->bytes_per_line, 8);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->depth, 24);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(image->data);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8),
        (std::vector<unsigned char> { 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00 }));
    {
        // The inner block ends the surface's life before the pixels are read back. The image lands
        // at (30, 40), so its second pixel is at (31, 40).
        DrawingSurface surface(form);
        surface.putImage(30, 40, 0, 0, image);
    }
    EXPECT_EQ(pixel(30, 40), 0xFF0000u);
    EXPECT_EQ(pixel(31, 40), 0x0000FFu);
    EXPECT_TRUE(newLogLines().empty());
    MyImage::destroyServerImage(image);
    MyImage::destroyServerImage(nullptr);
}

TEST_F(ServerImageTest, ANullBufferGivesNoImageAndNoProbe)
{
    EXPECT_EQ(MyImage::createServerImage(form, nullptr, 2, 1), nullptr);
    EXPECT_EQ(MyImage::visualDepth, 0);
    EXPECT_EQ(pixel(0, 0), background); // the probe pixel was never drawn
}

TEST_F(ServerImageTest, AWindowThatCannotBeReadBackKeepsTheStandardLayout)
{
    Form* hidden = openForm(400, 0, 0x101010);
    hidden->hide();
    // XSync waits until the server has handled the hide request, so the probe cannot still find
    // the window on screen. False keeps the queued events.
    XSync(display, False);
    MyImage::probeVisual(hidden);
    // A failed probe leaves the depth at 0, which is what allows a later attempt.
    EXPECT_EQ(MyImage::visualDepth, 0);
    ServerImage* image = MyImage::createServerImage(hidden, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(image->data);
    // With 4 bytes per pixel in blue, green, red order, byte 2 is the red of the first pixel and
    // byte 4 the blue of the second.
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[4], 0xFF);
    MyImage::destroyServerImage(image);
    std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("WARNING pixel-layout probe failed", 0), 0u) << lines[0];

    // Once the form can be read, a later conversion probes for real.
    hidden->showWindow();
    XSync(display, False);
    MyImage::probeVisual(hidden);
    EXPECT_EQ(MyImage::visualDepth, 24);
    EXPECT_EQ(newLogLines().size(), 1u);
}

TEST_F(ServerImageTest, APixmapHoldsACopyOfTheImage)
{
    ServerImage* image = MyImage::createServerImage(form, redThenBlue, 2, 1);
    ASSERT_NE(image, nullptr);
    unsigned long pixmap = MyImage::makePixmap(form, image);
    ASSERT_NE(pixmap, 0u);
    Snapshot copy(display, pixmap, 0, 0, 2, 1);
    EXPECT_EQ(copy.at(0, 0), 0xFF0000u);
    EXPECT_EQ(copy.at(1, 0), 0x0000FFu);
    // The pixmap and the image are separate resources, so each is released by its own call.
    XFreePixmap(display, pixmap);
    MyImage::destroyServerImage(image);
}
