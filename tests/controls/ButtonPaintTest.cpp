/*
 * Puts custom buttons on a form, changes their state by direct calls and reads the window back to
 * check the bevel, face, focus rectangle, caption and pictures. place() gives the button its
 * geometry and face colour before show(), and later setters are expected to repaint at once, so
 * the tests read pixels straight after each call. Parts are told apart by colour: counting or
 * boxing one colour finds one part of the button. Empty captions keep text out of the tests that
 * measure something else.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/PanelChildren.h"
#include "controls/MyImage.h"

#include <vector>

using ButtonPaint = ControlFixture;

static const uint32_t white = 0xFFFFFF;
static const uint32_t black = 0x000000;
static const uint32_t face = 0x3366CC;
static const uint32_t red = 0xFF0000;
static const uint32_t green = 0x00FF00;
static const uint32_t magenta = 0xFF00FF;
static const uint32_t disabledGrey = 0x9B9B9B;

// Buttons are 80 x 30 at (20, 20).
static const int bx = 20, by = 20, bw = 80, bh = 30;
// Both are the last pixel inside the button, not the first outside: 20 + 80 - 1 = 99 and 20 + 30 -
// 1 = 49.
static const int right = bx + bw - 1, bottom = by + bh - 1;

// A back of -1 means the button has no colour of its own and looks further up for its face.
static void place(ButtonCustom& button, int64_t back)
{
    button.setPosition(bx, by);
    button.setSize(bw, bh);
    button.setBackColor(back);
}

// Packs three bytes per pixel in the order red, green, blue, so 0x00FF00 becomes 0, 255, 0. The
// caller owns the image and has to destroy it.
static ServerImage* solidImage(GUIElement* element, int width, int height, uint32_t colour)
{
    std::vector<unsigned char> rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.push_back(colour >> 16);
        rgb.push_back((colour >> 8) & 0xFF);
        rgb.push_back(colour & 0xFF);
    }
    return MyImage::createServerImage(element, rgb.data(), width, height);
}

TEST_F(ButtonPaint, RaisedBevelTurnsOverWhilePressed)
{
    ButtonCustom button(form, "");
    place(button, face);
    button.show();
    // The right and bottom lines are drawn last, so they own two corners.
    EXPECT_TRUE(rowIs(by, bx, right - 1, white));
    EXPECT_TRUE(columnIs(bx, by, bottom - 1, white));
    // Starting at the top row checks the shared corner as well: (99, 20) is black here, which is
    // why the white top row was only read up to right - 1.
    EXPECT_TRUE(columnIs(right, by, bottom, black));
    EXPECT_TRUE(rowIs(bottom, bx, right, black));
    // Inside the one-pixel bevel lie 78 x 28 = 2184 pixels, and with an empty caption each must be
    // face.
    EXPECT_EQ(countColour(bx + 1, by + 1, bw - 2, bh - 2, face), (bw - 2) * (bh - 2));

    // The point is in the form's coordinates, like the button's position, so it lies five pixels
    // inside the corner.
    button.mouseDown({ bx + 5, by + 5 });
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(rowIs(by, bx, right - 1, black));
    EXPECT_TRUE(columnIs(bx, by, bottom - 1, black));
    EXPECT_TRUE(columnIs(right, by, bottom, white));
    EXPECT_TRUE(rowIs(bottom, bx, right, white));
    // Outside the button nothing was touched.
    EXPECT_EQ(pixel(right + 1, by + 5), background);
    EXPECT_EQ(pixel(bx + 5, bottom + 1), background);
}

TEST_F(ButtonPaint, FaceComesFromTheButtonThenParentThenFormThenGrey)
{
    // This form has no colour of its own, so a button on it reaches the last fallback, grey.
    Form* bare = openForm(400, 0, -1);
    PanelChildren panel(form);
    panel.setPosition(0, 0);
    panel.setSize(200, 100);
    panel.setBackColor(0x408020);
    panel.show();
    struct Case {
        GUIElement* parent;
        Form* shownOn;
        int64_t own;
        uint32_t expected;
    };
    // Each case takes away one more source of colour: the button's own, then the panel's, then the
    // form's, until only grey is left.
    for (Case c :
        { Case { form, form, face, face }, { &panel, form, -1, 0x408020 },
            { form, form, -1, static_cast<uint32_t>(background) }, { bare, bare, -1, 0xAAAAAA } }) {
        ButtonCustom button(c.parent, "");
        place(button, c.own);
        button.show();
        Point at = button.windowPosition();
        // The offset (40, 15) is the middle of the 80 x 30 face. The window is passed explicitly
        // because the last case is shown on the second form.
        EXPECT_EQ(readPixel(display, c.shownOn->getWindow(), at.x + 40, at.y + 15), c.expected);
        button.hide();
    }
}

// The focus rectangle is dashed, in the caption colour, four pixels inside
// the left and right edges and three inside the top and bottom.
TEST_F(ButtonPaint, DashedFocusRectangleOnlyWhileFocusedEnabledAndRaised)
{
    ButtonCustom button(form, "");
    place(button, face);
    button.setForeColor(red);
    button.show();
    EXPECT_EQ(countColour(bx, by, bw, bh, red), 0);

    button.gotFocus();
    // The edge columns are 24 and 95, both included, so the length is 95 - 24 + 1 = 72.
    int length = (bx + bw - 5) - (bx + 4) + 1;
    int top = countColour(bx + 4, by + 3, length, 1, red);
    EXPECT_GT(top, length / 4);
    // More than 18 and fewer than 72 red pixels mean a line with gaps; a solid line would give
    // exactly 72.
    EXPECT_LT(top, length);
    EXPECT_GT(countColour(bx + 4, by + bh - 4, length, 1, red), length / 4);
    EXPECT_GT(countColour(bx + 4, by + 3, 1, bh - 7, red), 0);
    EXPECT_GT(countColour(bx + bw - 5, by + 3, 1, bh - 7, red), 0);
    PixelBox box = colourBox(bx, by, bw, bh, red);
    EXPECT_GE(box.left, bx + 4);
    EXPECT_LE(box.right, bx + bw - 5);
    // The vertical limits, 22 and 47, are one pixel looser than the lines at 23 and 46.
    EXPECT_GE(box.top, by + 2);
    EXPECT_LE(box.bottom, by + bh - 3);

    button.mouseDown({ bx + 5, by + 5 });
    EXPECT_EQ(countColour(bx, by, bw, bh, red), 0);
    // The button keeps the focus through the press, so the rectangle returns on release without
    // another gotFocus().
    button.mouseUp({ bx + 5, by + 5 });
    EXPECT_GT(countColour(bx, by, bw, bh, red), 0);
    button.setActive(false);
    EXPECT_EQ(countColour(bx, by, bw, bh, red), 0);
}

TEST_F(ButtonPaint, CaptionIsCentredInTheCaptionColourAndGreyWhenDisabled)
{
    ButtonCustom button(form, "OK");
    place(button, face);
    button.setForeColor(red);
    button.show();
    EXPECT_GT(countColour(bx, by, bw, bh, red), 10);
    EXPECT_EQ(countColour(bx, by, bw, bh, disabledGrey), 0);
    // The area leaves out the bevel, whose lines differ from the face and would count as ink.
    PixelBox ink = inkBox(bx + 1, by + 1, bw - 2, bh - 2, face);
    ASSERT_FALSE(ink.empty());
    // The middle of the button is (60, 35). The tolerances allow for glyph shapes that do not fill
    // their box evenly.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, bx + bw / 2.0, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, by + bh / 2.0, 4);

    button.setActive(false);
    EXPECT_EQ(countColour(bx, by, bw, bh, red), 0);
    EXPECT_GT(countColour(bx, by, bw, bh, disabledGrey), 10);

    // Without content only the face and the bevel are drawn.
    button.setHideContent(true);
    EXPECT_EQ(countColour(bx + 1, by + 1, bw - 2, bh - 2, face), (bw - 2) * (bh - 2));
    button.setActive(true);
    // A new caption set while the content is hidden must not bring the text back.
    button.setCaption("Changed");
    EXPECT_EQ(countColour(bx + 1, by + 1, bw - 2, bh - 2, face), (bw - 2) * (bh - 2));
}

TEST_F(ButtonPaint, PicturePlacementAndTheDisabledPicture)
{
    ServerImage* picture = solidImage(form, 10, 6, green);
    ServerImage* greyed = solidImage(form, 10, 6, magenta);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(greyed, nullptr);
    ButtonCustom button(form, "");
    place(button, face);
    button.setPicture(picture);
    button.setDisabledPicture(greyed);
    button.show();
    // Alone, the picture is centred: (80 - 10) / 2 and (30 - 6) / 2.
    PixelBox box = colourBox(bx, by, bw, bh, green);
    // Both edges are inclusive: ten columns from 55 end at 64, and six rows from 32 end at 37.
    EXPECT_EQ(box.left, bx + 35);
    EXPECT_EQ(box.top, by + 12);
    EXPECT_EQ(box.right, bx + 44);
    EXPECT_EQ(box.bottom, by + 17);

    // With a caption it sits 8 pixels from the left edge, the text after it.
    button.setCaption("Go");
    box = colourBox(bx, by, bw, bh, green);
    EXPECT_EQ(box.left, bx + 8);
    EXPECT_EQ(box.top, by + 12);
    // The picture covers bx + 8 to bx + 17, so the search starts beyond it. It ends at bx + 78 and
    // one row above the bottom, because the bevel there is black like the caption.
    PixelBox text = colourBox(bx + 19, by + 1, bw - 20, bh - 2, black);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.left, bx + 10 + 10);
    EXPECT_LT(text.left, bx + 30); // left-aligned next to the picture

    button.setActive(false);
    EXPECT_EQ(countColour(bx, by, bw, bh, green), 0);
    EXPECT_EQ(colourBox(bx, by, bw, bh, magenta).left, bx + 8);
    // Without a disabled picture the normal one is drawn, although the button is still disabled.
    button.setDisabledPicture(nullptr);
    EXPECT_EQ(colourBox(bx, by, bw, bh, green).left, bx + 8);

    // Hidden before the images are freed, so that no later paint uses a destroyed picture.
    button.hide();
    MyImage::destroyServerImage(picture);
    MyImage::destroyServerImage(greyed);
}

// Hiding erases the whole w x h rectangle with the parent's colour; the next
// show creates the button again.
TEST_F(ButtonPaint, HideErasesTheWholeRectangle)
{
    ButtonCustom button(form, "Exit");
    place(button, face);
    button.show();
    button.hide();
    EXPECT_FALSE(button.isCreated());
    EXPECT_FALSE(button.isVisible());
    // The area is one pixel larger on each side, 82 x 32, so leftovers just outside the edge would
    // show too.
    EXPECT_EQ(countColour(bx - 1, by - 1, bw + 2, bh + 2, background), (bw + 2) * (bh + 2));
    button.setPosition(bx + 100, by);
    button.show();
    EXPECT_EQ(pixel(bx + 100, by), white);
    // Moving a visible button erases the old place and draws at the new one. White at the corner
    // is the raised bevel.
    button.setPosition(bx + 150, by);
    EXPECT_EQ(pixel(bx + 100, by), background);
    EXPECT_EQ(pixel(bx + 150, by), white);
}
