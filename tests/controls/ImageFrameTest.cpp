// The image frame against the X server: frames cut from a sheet, taken from
// a supplied list or decoded from palette images, opaque and with black
// transparent.
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "images/Glyphs.h"
#include "controls/ImageFrame.h"
#include "controls/MyImage.h"
#include "toolkit/DrawingSurface.h"

#include <X11/Xutil.h>
#include <memory>
#include <vector>

namespace {

constexpr int frameW = 30, frameH = 40;
constexpr int at = 40; // the frame's position (at, at) on the form

// The colour of frame (fx, fy) of the test sheet.
uint32_t frameColour(int fx, int fy)
{
    return 0x100000u * (fx + 1) * 3 + 0x1000u * (fy + 1) * 5 + 0x77u;
}

class ImageFrameTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        MyImage::probeVisual(form);
    }
    void TearDown() override
    {
        for (ServerImage* image : made)
            MyImage::destroyServerImage(image);
        FormFixture::TearDown();
    }
    ServerImage* image(int w, int h, uint32_t (*colourAt)(int x, int y))
    {
        std::vector<unsigned char> rgb;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t colour = colourAt(x, y);
                rgb.push_back((colour >> 16) & 0xFF);
                rgb.push_back((colour >> 8) & 0xFF);
                rgb.push_back(colour & 0xFF);
            }
        }
        made.push_back(MyImage::createServerImage(form, rgb.data(), w, h));
        return made.back();
    }
    // A sheet of 4 x 2 frames of 30 x 40 pixels, each in its own colour, with
    // a white mark at (1, 2) and a black stripe in the first four columns.
    ServerImage* sheet()
    {
        return image(4 * frameW, 2 * frameH, [](int x, int y) {
            int fx = x / frameW, fy = y / frameH, lx = x % frameW, ly = y % frameH;
            if (lx == 1 && ly == 2)
                return 0xFFFFFFu;
            if (lx < 4)
                return 0x000000u;
            return frameColour(fx, fy);
        });
    }
    void overpaint(uint32_t colour)
    {
        DrawingSurface surface(form);
        surface.fillRectangle(at, at, frameW + 1, frameH + 1, 0, -1, colour);
    }
    std::vector<ServerImage*> made;
};

TEST_F(ImageFrameTest, SheetFrameIsTheAreaAtItsOffset)
{
    ImageFrame frame(form, sheet(), 2, 1);
    frame.setPosition(at, at);
    frame.setSize(frameW, frameH);
    frame.show();
    EXPECT_EQ(pixel(at + 10, at + 10), frameColour(2, 1));
    EXPECT_EQ(pixel(at + frameW - 1, at + frameH - 1), frameColour(2, 1));
    EXPECT_EQ(pixel(at + 1, at + 2), 0xFFFFFFu) << "the frame starts exactly at (60, 40)";
    EXPECT_EQ(pixel(at, at), 0x000000u) << "opaque: black stays black";
    EXPECT_EQ(pixel(at + frameW, at + 10), static_cast<uint32_t>(background));
    EXPECT_EQ(frame.getFrame(), (Point { 2, 1 }));
}

TEST_F(ImageFrameTest, SameFrameDoesNotRepaintAndAnotherDoes)
{
    ImageFrame frame(form, sheet(), 0, 0);
    frame.setPosition(at, at);
    frame.setSize(frameW, frameH);
    frame.show();
    overpaint(0xFF0000);
    frame.setFrame(0, 0);
    EXPECT_EQ(pixel(at + 10, at + 10), 0xFF0000u);
    frame.setFrame(3, 0);
    EXPECT_EQ(pixel(at + 10, at + 10), frameColour(3, 0));
    frame.setFrame(3, 1, true);
    EXPECT_EQ(pixel(at + 10, at + 10), frameColour(3, 1));
}

TEST_F(ImageFrameTest, TransparentSheetFrameShowsTheBackgroundThroughBlack)
{
    ImageFrame frame(form, sheet(), 1, 0);
    frame.setPosition(at, at);
    frame.setSize(frameW, frameH);
    frame.show();
    overpaint(0xFF0000);
    frame.setTransparent(true);
    EXPECT_EQ(pixel(at + 2, at + 10), static_cast<uint32_t>(background));
    EXPECT_EQ(pixel(at + 10, at + 10), frameColour(1, 0));
    EXPECT_EQ(pixel(at + 1, at + 2), 0xFFFFFFu);
}

TEST_F(ImageFrameTest, SuppliedListIsIndexedByTheSumAndKeyedBlackIsTransparent)
{
    ServerImage* list[] = {
        image(frameW, frameH, [](int, int) { return 0x00FF00u; }),
        image(frameW, frameH, [](int x, int) { return x < 5 ? 0x000000u : 0x0000FFu; }),
    };
    ImageFrame frame(form, list, 0, 1);
    frame.setPosition(at, at);
    frame.setSize(frameW, frameH);
    frame.show();
    EXPECT_EQ(pixel(at + 2, at + 10), 0x000000u);
    EXPECT_EQ(pixel(at + 10, at + 10), 0x0000FFu);
    frame.setTransparent(true);
    EXPECT_EQ(pixel(at + 2, at + 10), static_cast<uint32_t>(background));
    EXPECT_EQ(pixel(at + 10, at + 10), 0x0000FFu);
    frame.setFrame(0, 0);
    EXPECT_EQ(pixel(at + 2, at + 10), 0x00FF00u);
}

// A keyed paint must not change the frame's picture: the next paint on
// another background shows that background, and the caller's image keeps
// its black.
TEST_F(ImageFrameTest, TransparentListFrameKeepsItsBlackForTheNextBackground)
{
    ServerImage* list[] = {
        image(frameW, frameH, [](int x, int) { return x < 5 ? 0x000000u : 0x0000FFu; }),
    };
    ImageFrame frame(form, list, 0, 0);
    frame.setPosition(at, at);
    frame.setSize(frameW, frameH);
    frame.setTransparent(true);
    frame.show();
    EXPECT_EQ(pixel(at + 2, at + 10), static_cast<uint32_t>(background));
    form->setBackColor(0x336699);
    frame.paint();
    EXPECT_EQ(pixel(at + 2, at + 10), 0x336699u);
    EXPECT_EQ(pixel(at + 10, at + 10), 0x0000FFu);
    EXPECT_EQ(XGetPixel(list[0], 2, 10), 0ul) << "the supplied image is left as it was";
}

TEST_F(ImageFrameTest, PaletteFramesAreDecodedOnFirstPaint)
{
    const unsigned char* const glyphs[] = { checkGlyphOn, checkGlyphOff, optionGlyphOn };
    ImageFrame frame(form, glyphs, 3, 0, 0);
    frame.setPosition(at, at);
    frame.setSize(glyphWidth, glyphHeight);
    frame.show();
    // Glyph pixel (5, 8) is part of the tick.
    EXPECT_EQ(pixel(at + 5, at + 8), 0x000000u);
    frame.setFrame(1, 0);
    EXPECT_EQ(pixel(at + 5, at + 8), 0xFFFFFFu);
    frame.setFrame(0, 2);
    frame.setTransparent(true);
    EXPECT_EQ(pixel(at, at), static_cast<uint32_t>(background)) << "the option's black surround";
    EXPECT_EQ(pixel(at + 8, at + 8), 0x010101u) << "the near-black dot stays";
    // A frame outside the list leaves only the background and does not fail.
    overpaint(0xFF0000);
    frame.setFrame(5, 0);
    EXPECT_EQ(pixel(at + 8, at + 8), static_cast<uint32_t>(background));
}

ImageFrame* loadFrame = nullptr;
const unsigned char* const loadGlyphs[] = { checkGlyphOn, checkGlyphOff };
void buildFrame(GUIElement* element, uint64_t)
{
    loadFrame = new ImageFrame(element, loadGlyphs, 2, 0, 0);
    loadFrame->setTransparent(true);
    loadFrame->setPosition(0, 0);
    loadFrame->setSize(glyphWidth, glyphHeight);
    loadFrame->show();
}

// Palette and keyed frames shown during the load notification wait for the
// mapped window (the fixture counts the X errors of reading an unmapped one).
TEST_F(ImageFrameTest, KeyedPaletteFramesShownWhileTheFormLoadsDrawAtTheFirstPaint)
{
    Form* loading = new Form(nullptr);
    loading->setDisplay(&testConnection());
    loading->setPosition(0, 300);
    loading->setSize(100, 60);
    loading->setBackColor(background);
    loading->setOnLoad(buildFrame);
    MyImage::visualDepth = 0; // as in a fresh process: the layout is not probed yet
    loading->show();
    std::unique_ptr<ImageFrame> owner(loadFrame);
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, loading->getWindow(), &attributes);
        if (attributes.map_state == IsViewable)
            break;
    }
    loading->paint();
    // The black tick is transparent, the white face is drawn.
    EXPECT_EQ(readPixel(display, loading->getWindow(), 5, 8), static_cast<uint32_t>(background));
    EXPECT_EQ(readPixel(display, loading->getWindow(), 3, 3), 0xFFFFFFu);
    owner.reset();
    delete loading;
}

} // namespace
