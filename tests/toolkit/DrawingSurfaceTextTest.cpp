/*
 * Checks how DrawingSurface lays out and measures text: wrapping, alignment, vertical centring,
 * clearing of the box, and the choice of font. The layout tests draw on the window through the
 * surface, draw the same lines with Xlib into a pixmap through expected, and require both areas to
 * be equal in every pixel. Both sides must therefore use the same font and line step, which SetUp
 * takes from the form's font. The last two tests use the plain fixture and look at which font a
 * surface ends up with.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "toolkit/DrawingSurface.h"
#include "toolkit/FontSpec.h"
#include "toolkit/ServerFont.h"

#include <X11/Xutil.h>

// The expected text is drawn with plain Xlib calls into a pixmap at positions
// computed here from the font's metrics, and compared with the window.
class SurfaceTextTest : public FormFixture {
protected:
    static constexpr int64_t ink = 0xFFFF00;
    static constexpr int64_t paper = 0x804000;

    // One line of text as it should appear: x is where its first letter starts, after any
    // alignment has been worked out.
    struct Placed {
        int x;
        int baseline; // the y handed to XDrawString
        std::string text;
    };

    // The fixture must come first, as it provides the form and the display. The distance between
    // lines is the ascent plus one, but at least 15: an ascent of 12 gives 15, one of 18 gives 19.
    void SetUp() override
    {
        FormFixture::SetUp();
        surface = new DrawingSurface(form);
        font = xFontOf(form->getFont(), display);
        ASSERT_NE(font, nullptr);
        step = font->ascent > 15 ? font->ascent + 1 : 15;
    }
    // The surface draws on the fixture's form, so it goes before the form does.
    void TearDown() override
    {
        delete surface;
        FormFixture::TearDown();
    }

    int widthOf(const std::string& text) const
    {
        return XTextWidth(font, text.data(), static_cast<int>(text.size()));
    }

    // The window area (0, 0, 200, 120) as the given lines drawn alone would
    // look, over an optional filled box.
    Snapshot expected(
        const std::vector<Placed>& lines, int boxX = 0, int boxY = 0, int boxW = 0, int boxH = 0)
    {
        Window root = DefaultRootWindow(display);
        Pixmap pixmap = XCreatePixmap(display, root, 200, 120, 24);
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XSetForeground(display, gc, background);
        // A new pixmap has undefined contents, so the whole area is painted before anything is
        // drawn on it. The box follows, then the text, because XDrawString sets only the pixels of
        // the letters and leaves the box visible between them.
        XFillRectangle(display, pixmap, gc, 0, 0, 200, 120);
        XSetForeground(display, gc, paper);
        if (boxW > 0)
            XFillRectangle(display, pixmap, gc, boxX, boxY, boxW, boxH);
        XSetForeground(display, gc, ink);
        XSetFont(display, gc, font->fid);
        for (const Placed& line : lines)
            XDrawString(display, pixmap, gc, line.x, line.baseline, line.text.data(),
                static_cast<int>(line.text.size()));
        // The pixels must be read back before the pixmap is freed.
        Snapshot shot(display, pixmap, 0, 0, 200, 120);
        XFreeGC(display, gc);
        XFreePixmap(display, pixmap);
        return shot;
    }
    Snapshot drawn() const { return grab(0, 0, 200, 120); }

    DrawingSurface* surface = nullptr;
    XFontStruct* font = nullptr;
    int step = 15;
};

// The expected picture has neither text nor box, so a height of 9 or less must also suppress the
// paper colour.
TEST_F(SurfaceTextTest, HeightNineOrLessDrawsNothing)
{
    surface->drawText(10, 10, 100, 9, "Hello", ink, paper, nullptr, 0);
    surface->drawText(10, 40, 100, 0, "Hello", ink, paper, nullptr, 0);
    EXPECT_TRUE(drawn() == expected({}));
}

TEST_F(SurfaceTextTest, ALoneLineIsCentredVerticallyAndAligned)
{
    // Height 10: the baseline lies (10 - step) / 2 pixels off y + step.
    surface->drawText(10, 10, 0, 10, "Hi", ink, -1, nullptr, 1);
    // With a step of 15 this is 10 + 15 - 2 - 1 = 22: the division of -5 by 2 rounds towards zero,
    // and the same rounding is needed to match the surface to the pixel.
    int baseline = 10 + step + (10 - step) / 2 - 1;
    // A box of 40 pixels, right-aligned and centred.
    surface->drawText(20, 50, 150, 40, "Right", ink, -1, nullptr, 1);
    surface->drawText(0, 80, 200, 40, "Mid", ink, -1, nullptr, 2);
    EXPECT_TRUE(drawn()
        == expected({ { 10, baseline, "Hi" },
            { 20 + 150 - widthOf("Right"), 50 + step + (40 - step) / 2 - 1, "Right" },
            { (200 - widthOf("Mid")) / 2, 80 + step + (40 - step) / 2 - 1, "Mid" } }));
}

TEST_F(SurfaceTextTest, AWrappedTextStaysLeftAlignedOnEveryLine)
{
    const std::string first = "Alpha beta";
    int width = widthOf(first) + 2; // too narrow for "Alpha beta gamma"
    // Alignment 0 is left, 1 right and 2 centred. Once a text has been wrapped, all three must
    // give the same picture.
    for (int align : { 0, 1, 2 }) {
        // A fill covers one pixel less than its size each way, so 201 x 121 wipes exactly the 200
        // x 120 area that is compared.
        surface->fillRectangle(0, 0, 201, 121, 0, -1, background);
        surface->drawText(10, 10, width, 60, "Alpha beta gamma", ink, -1, nullptr, align);
        EXPECT_TRUE(drawn()
            == expected({ { 10, 10 + step - 1, first }, { 10, 10 + 2 * step - 1, "gamma" } }))
            << "align " << align;
    }
}

TEST_F(SurfaceTextTest, AWordWithoutBlankBreaksBetweenLetters)
{
    // The width holds four letters but not the fifth, and there is no blank to break at. Centring
    // is asked for and ignored, as for other wrapped text.
    surface->drawText(10, 10, widthOf("abcd") + 1, 60, "abcdabcd", ink, -1, nullptr, 2);
    EXPECT_TRUE(
        drawn() == expected({ { 10, 10 + step - 1, "abcd" }, { 10, 10 + 2 * step - 1, "abcd" } }));
}

TEST_F(SurfaceTextTest, NewlineLinesAreCentredAndEmptyLinesDropped)
{
    int width = 180;
    // Each line is centred by its own width, unlike the lines of a wrapped text. The same list
    // serves both calls, since the empty line between the two newlines must not take up a step.
    std::vector<Placed> lines = { { 10 + (width - widthOf("one")) / 2, 10 + step - 1, "one" },
        { 10 + (width - widthOf("second")) / 2, 10 + 2 * step - 1, "second" } };
    surface->drawText(10, 10, width, 60, "one\nsecond", ink, -1, nullptr, 2);
    EXPECT_TRUE(drawn() == expected(lines));
    surface->fillRectangle(0, 0, 201, 121, 0, -1, background);
    surface->drawText(10, 10, width, 60, "one\n\nsecond", ink, -1, nullptr, 2);
    EXPECT_TRUE(drawn() == expected(lines));
}

TEST_F(SurfaceTextTest, TheFirstLineClearsTheBoxAndLinesStopAtTheFloor)
{
    // Height 25 leaves 25 - step for the second line: drawn only if above 9.
    surface->drawText(10, 10, 150, 25, "one\ntwo\nthree", ink, paper, nullptr, 0);
    // With a step of 15, 10 pixels remain after the first line, so "two" is drawn and "three" is
    // not. With a step of 17 only 8 remain and "one" stands alone.
    std::vector<Placed> lines = { { 10, 10 + step - 1, "one" } };
    if (25 - step > 9)
        lines.push_back({ 10, 10 + 2 * step - 1, "two" });
    if (25 - 2 * step > 9)
        lines.push_back({ 10, 10 + 3 * step - 1, "three" });
    // The cleared box is one pixel narrower than the width asked for, 149 for 150, but has the
    // full height of 25.
    EXPECT_TRUE(drawn() == expected(lines, 10, 10, 149, 25));
}

TEST_F(SurfaceTextTest, WidthZeroNeverWrapsFillsOrAligns)
{
    // Paper and centring are given but must have no effect without a width. Vertical centring
    // still applies to the lone line: with a step of 15 its baseline is 10 + 15 + 22 - 1 = 46. A
    // newline still starts a new line.
    surface->drawText(10, 10, 0, 60, "Alpha beta gamma delta", ink, paper, nullptr, 2);
    surface->drawText(10, 70, 0, 40, "up\ndown", ink, paper, nullptr, 1);
    EXPECT_TRUE(drawn()
        == expected({ { 10, 10 + step + (60 - step) / 2 - 1, "Alpha beta gamma delta" },
            { 10, 70 + step - 1, "up" }, { 10, 70 + 2 * step - 1, "down" } }));
}

TEST_F(SurfaceTextTest, MeasuresWithTheProgramFont)
{
    // The line height is the plain ascent plus one, without the minimum of 15 that applies to the
    // step between drawn lines.
    EXPECT_EQ(surface->lineHeight(), font->ascent + 1);
    EXPECT_EQ(surface->charWidthM(), widthOf("M"));
}

TEST_F(FormFixture, AFontThatMatchesNothingFallsBackToFixed)
{
    form->setFont(FontSpec("nosuchfoundry-nosuchfamily", 14));
    int lineHeight = 0;
    // Three surfaces in turn use the unmatched font, yet the log may hold the failure only once,
    // so the fallback has to be remembered between them.
    for (int i = 0; i < 3; ++i) {
        DrawingSurface surface(form);
        lineHeight = surface.lineHeight();
        surface.drawText(10, 10, 100, 40, "Safe", 0xFFFFFF, -1, nullptr, 0);
    }
    // Loaded separately only to learn the expected ascent, and freed as soon as it has been
    // compared.
    XFontStruct* fixed = XLoadQueryFont(display, "fixed");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(lineHeight, fixed->ascent + 1);
    XFreeFont(display, fixed);
    EXPECT_EQ(newLogLines(), std::vector<std::string> { "XLoadQueryFont failed" });
    Snapshot shot = grab(10, 10, 100, 40);
    // Counting lit pixels shows that the fallback font really draws something, without fixing the
    // shape or place of the letters.
    int lit = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 110; ++x)
            lit += shot.at(x, y) == 0xFFFFFF;
    EXPECT_GT(lit, 10);
}

// The second form asks for a size of its own, but a surface on it measures with the font of the
// form opened first. The second form's font must not even be loaded.
TEST_F(FormFixture, TextUsesTheFontOfTheFirstForm)
{
    Form* second = openForm(400, 0, background);
    second->setFont(FontSpec("", 20));
    DrawingSurface surface(second);
    XFontStruct* first = xFontOf(form->getFont(), display);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(surface.lineHeight(), first->ascent + 1);
    EXPECT_EQ(surface.charWidthM(), XTextWidth(first, "M", 1));
    EXPECT_FALSE(second->getFont().isLoaded());
}
