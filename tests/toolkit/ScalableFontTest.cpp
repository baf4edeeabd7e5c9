// The program font at the display scales: the core font at 1, one scalable
// typeface at every other scale, with the letters' width of scale 1 times the
// scale and the same proportions at every size; its text drawn into windows
// and pixmaps alike, clipped as the paint is.
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/FontSpec.h"
#include "toolkit/ServerFont.h"
#include "toolkit/TextCanvas.h"

#include <X11/Xutil.h>

namespace {

class ScalableFontTest : public FormFixture {
protected:
    void TearDown() override
    {
        setDisplayScale(1);
        form->getFont().load(display);
        FormFixture::TearDown();
    }

    // The program font (the fixture form's) loaded at the scale.
    ServerFont* programFontAt(ScaleFactor scale)
    {
        setDisplayScale(scale);
        form->getFont().load(display);
        return form->getFont().getLoadedFont(display);
    }
};

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The box of the pixels of the drawable's area that are not black.
Ink inkOn(Display* display, Drawable drawable, int width, int height)
{
    Ink ink;
    XImage* image = XGetImage(display, drawable, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    XDestroyImage(image);
    return ink;
}

TEST_F(ScalableFontTest, ScaleOneKeepsTheCoreFont)
{
    ServerFont* font = programFontAt({ 1, 1 });
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->isScalable());
    EXPECT_NE(font->get(), nullptr);
}

TEST_F(ScalableFontTest, EveryOtherScaleHasOneTypefaceAsWideAsScaleOne)
{
    ServerFont* core = programFontAt({ 1, 1 });
    ASSERT_NE(core, nullptr);
    const std::string text = "Velmarino";
    const int coreWidth = core->textWidth(text);
    const int coreLine = core->ascent() + core->descent();
    const int coreM = core->textWidth("M");
    for (ScaleFactor scale : { ScaleFactor { 1, 2 }, ScaleFactor { 9, 5 }, ScaleFactor { 2, 1 },
             ScaleFactor { 5, 2 }, ScaleFactor { 3, 1 }, ScaleFactor { 4, 1 } }) {
        const std::string name = "scale " + scaleText(scale);
        const double factor = static_cast<double>(scale.numerator) / scale.denominator;
        ServerFont* font = programFontAt(scale);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->isScalable()) << name;
        EXPECT_EQ(font->familyName(), programTypeface) << name;
        // A text keeps the width its layout at scale 1 gave it: exactly at a
        // whole scale, otherwise never wider, and narrower by less than a
        // pixel a letter.
        const double scaledWidth = coreWidth * factor;
        EXPECT_LE(font->textWidth(text), scaledWidth) << name;
        EXPECT_GT(font->textWidth(text), scaledWidth - text.size()) << name;
        if (scale.isWhole()) {
            EXPECT_EQ(font->textWidth(text), coreWidth * scale.numerator) << name;
        }
        // Lines as tall as scale 1's, within a pixel or two.
        EXPECT_NEAR(font->ascent() + font->descent(), coreLine * factor, factor + 1) << name;
        // The measures answered in logical pixels are those of scale 1.
        DrawingSurface surface(form);
        EXPECT_NEAR(surface.charWidthM(), coreM, scale.isWhole() ? 0 : 1) << name;
    }
}

// The same letters drawn at scales 2, 3 and 4 have the same shape: the ink's
// width to height stays within a few per cent, as a typeface scaled does
// at every size.
TEST_F(ScalableFontTest, TheLettersKeepTheirProportionsAtEverySize)
{
    double first = 0;
    for (int scale : { 2, 3, 4 }) {
        ServerFont* font = programFontAt({ scale, 1 });
        ASSERT_NE(font, nullptr);
        const int width = font->textWidth("HWmg") + 8,
                  height = font->ascent() + font->descent() + 8;
        Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), width, height,
            DefaultDepth(display, DefaultScreen(display)));
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XSetForeground(display, gc, 0);
        XFillRectangle(display, pixmap, gc, 0, 0, width, height);
        TextCanvas canvas(display);
        canvas.drawText(*font, pixmap, nullptr, 4, 4 + font->ascent(), "HWmg", 0xFFFFFF);
        Ink ink = inkOn(display, pixmap, width, height);
        XFreeGC(display, gc);
        XFreePixmap(display, pixmap);
        ASSERT_GT(ink.height(), 0) << "no ink at scale " << scale;
        const double ratio = static_cast<double>(ink.width()) / ink.height();
        if (scale == 2)
            first = ratio;
        EXPECT_NEAR(ratio, first, first * 0.06) << "scale " << scale;
    }
}

// The drawing surface of a repaint is clipped to the exposed area; the
// scalable font's text is clipped the same way, so no text outside it is
// blended over itself a second time.
TEST_F(ScalableFontTest, TextIsClippedAsThePaintIs)
{
    ServerFont* font = programFontAt({ 2, 1 });
    ASSERT_NE(font, nullptr);
    const int width = 200, height = 60;
    Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), width, height,
        DefaultDepth(display, DefaultScreen(display)));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XSetForeground(display, gc, 0);
    XFillRectangle(display, pixmap, gc, 0, 0, width, height);
    Region left = XCreateRegion();
    XRectangle half { 0, 0, 60, static_cast<unsigned short>(height) };
    XUnionRectWithRegion(&half, left, left);
    TextCanvas canvas(display);
    canvas.drawText(*font, pixmap, left, 4, 40, "MMMMMMMMMM", 0xFFFFFF);
    Ink clipped = inkOn(display, pixmap, width, height);
    canvas.drawText(*font, pixmap, nullptr, 4, 40, "MMMMMMMMMM", 0xFFFFFF);
    Ink whole = inkOn(display, pixmap, width, height);
    XDestroyRegion(left);
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    ASSERT_GE(clipped.right, 0);
    EXPECT_LT(clipped.right, 60);
    EXPECT_GT(whole.right, 100);
}

} // namespace
