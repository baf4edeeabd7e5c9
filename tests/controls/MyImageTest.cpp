/*
 * Draws image controls on a form in an X window and reads the pixels back to check the border,
 * pictures supplied by the caller and pictures decoded from palette data. The fixture probes the
 * visual before a test builds its first picture or paints. A supplied picture belongs to the test,
 * which destroys it itself; a picture set as palette data is kept in a cache by the control. Tests
 * paint a contrasting colour first where a stale pixel could pass for a fresh one.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "images/Glyphs.h"
#include "controls/MyImage.h"
#include "images/PaletteImage.h"
#include "toolkit/DrawingSurface.h"

#include <X11/Xutil.h>
#include <memory>

class MyImageTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Probe first: the probe writes one pixel at (0, 0) of the window.
        MyImage::probeVisual(form);
    }

    // Builds a one-colour picture from packed RGB, three bytes a pixel: 0x0000FF gives 0, 0, 255.
    // The caller must release the result with destroyServerImage.
    ServerImage* solid(int w, int h, uint32_t colour)
    {
        std::vector<unsigned char> rgb;
        for (int i = 0; i < w * h; ++i) {
            rgb.push_back((colour >> 16) & 0xFF);
            rgb.push_back((colour >> 8) & 0xFF);
            rgb.push_back(colour & 0xFF);
        }
        return MyImage::createServerImage(form, rgb.data(), w, h);
    }

    // Paints straight on the form, past the controls. The added 1 makes up for a fill that ends
    // one pixel short each way, so a width of 12 from 0 reaches column 11.
    void paintArea(int x, int y, int w, int h, int64_t colour)
    {
        DrawingSurface surface(form);
        surface.fillRectangle(x, y, w + 1, h + 1, 0, -1, colour);
    }
};

TEST_F(MyImageTest, TheBorderIsSunkenWithTheLaterLinesOnTop)
{
    // The red reaches past the 10 x 10 control, so a border drawn too wide would cover the red
    // expected at (10, 5).
    paintArea(0, 0, 12, 12, 0xFF0000);
    MyImage image(form, nullptr);
    image.setPosition(0, 0);
    image.setSize(10, 10);
    image.setBorder(true);
    image.show();
    Snapshot shot = grab(0, 0, 12, 12);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            uint32_t expected = background; // no picture: the parent's colour
            if (y == 0 || x == 0)
                expected = 0x000000;
            // At (9, 0) and (0, 9) both conditions hold and white replaces black.
            if (x == 9 || y == 9)
                expected = 0xFFFFFF; // right and bottom come after top and left
            EXPECT_EQ(shot.at(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(shot.at(10, 5), 0xFF0000u);
}

TEST_F(MyImageTest, ASuppliedImageOutlivesTheElementsShowingIt)
{
    ServerImage* card = solid(4, 3, 0x0000FF);
    ASSERT_NE(card, nullptr);
    MyImage* first = new MyImage(form, card);
    MyImage second(form, card);
    first->setSize(4, 3);
    first->setPosition(20, 20);
    second.setSize(4, 3);
    second.setPosition(40, 20);
    first->show();
    second.show();
    delete first;
    // Wipes the second element's area, so the blue read next must come from a new paint after the
    // first element is gone.
    paintArea(40, 20, 4, 3, 0xFF0000);
    second.paint();
    EXPECT_EQ(pixel(43, 22), 0x0000FFu);
    // Turning the other element to another picture leaves the card alone too.
    ServerImage* back = solid(4, 3, 0x00FF00);
    second.setImage(back);
    EXPECT_EQ(pixel(40, 20), 0x00FF00u);
    EXPECT_EQ(XGetPixel(card, 3, 2) & 0xFFFFFF, 0x0000FFu);
    MyImage::destroyServerImage(back);
    MyImage::destroyServerImage(card);
}

TEST_F(MyImageTest, NewPaletteDataIsDecodedAndTheOldCacheNeverShown)
{
    MyImage glyph(form, checkGlyphOn, glyphWidth, glyphHeight);
    glyph.setPosition(50, 50);
    glyph.show();
    EXPECT_EQ(pixel(50, 50), 0x848484u); // the check box's grey corner
    glyph.setImageData(optionGlyphOn);
    std::unique_ptr<unsigned char[]> rgb(
        decodePaletteImage(glyphWidth, glyphHeight, optionGlyphOn));
    Snapshot shot = grab(50, 50, glyphWidth, glyphHeight);
    int differences = 0;
    for (int y = 0; y < glyphHeight; ++y) {
        for (int x = 0; x < glyphWidth; ++x) {
            const unsigned char* p = rgb.get() + 3 * (y * glyphWidth + x);
            uint32_t expected = (p[0] << 16) | (p[1] << 8) | p[2];
            // Adds 1 for a mismatch, so a wrong picture gives one failure with a count instead of
            // one per pixel.
            differences += shot.at(50 + x, 50 + y) != expected;
        }
    }
    EXPECT_EQ(differences, 0);
    // Hidden and shown again, the cache still holds the new picture.
    glyph.hide();
    EXPECT_EQ(pixel(58, 58), background);
    glyph.show();
    EXPECT_EQ(pixel(58, 58), 0x010101u); // the option dot
    // Setting a supplied image drops the palette data and its cache.
    ServerImage* plain = solid(glyphWidth, glyphHeight, 0xFFFF00);
    glyph.setImage(plain);
    EXPECT_EQ(pixel(58, 58), 0xFFFF00u);
    EXPECT_EQ(glyph.getImageData(), nullptr);
    MyImage::destroyServerImage(plain);
}

TEST_F(MyImageTest, ElementFlagsAndFreeText)
{
    MyImage image(form, nullptr);
    EXPECT_EQ(image.getKind(), "image");
    EXPECT_FALSE(image.isTabStop());
    EXPECT_TRUE(image.isAutoRepaint());
    EXPECT_TRUE(image.valueText.empty());
    image.valueText = "17";
    image.setActive(false);
    EXPECT_FALSE(image.isEnabled());
    // The text and the flag are set before show() creates the element; the text must survive that
    // step.
    EXPECT_FALSE(image.isCreated());
    image.show();
    EXPECT_NE(image.getId(), 0);
    EXPECT_EQ(image.valueText, "17");
}
