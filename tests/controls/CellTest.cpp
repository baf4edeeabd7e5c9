/*
 * Shows single cells on a form and reads the window back to check borders, colours, alignment, the
 * star mark, pictures and erasing. place() sets a cell up before show(); after that most setters
 * are expected to repaint by themselves when the value changes, while size and position are only
 * stored. cover() paints over a shown cell, so a repaint, wanted or not, can be seen by whether
 * the cover survives. Ink is searched for in the painted width pw, because the column beyond it
 * keeps the form's colour and would count as ink.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "controls/MyImage.h"
#include "toolkit/DrawingSurface.h"

#include <vector>

using CellTest = ControlFixture;

static const uint32_t white = 0xFFFFFF;
static const uint32_t black = 0x000000;
static const uint32_t grey = 0xAAAAAA;
static const uint32_t green = 0x00FF00;

// Cells are 120 x 40 at (20, 20). The text primitive clears its box one
// column short on the right, so the painted area is pw x ch.
static const int cx = 20, cy = 20, cw = 120, ch = 40;
static const int right = cx + cw - 1, bottom = cy + ch - 1;
static const int pw = cw - 1;

static void place(CellControl& cell, int64_t back, const std::string& caption)
{
    cell.setPosition(cx, cy);
    cell.setSize(cw, ch);
    cell.setBackColor(back);
    cell.setCaption(caption);
}

// Paints straight onto the form's window without the cell knowing. One column and one row more are
// asked for, and the tests rely on the whole 120 x 40 being covered.
static void cover(Form* form, uint32_t colour)
{
    DrawingSurface surface(form);
    surface.fillRectangle(cx, cy, cw + 1, ch + 1, 0, -1, colour);
}

TEST_F(CellTest, SunkenBorderIsAllBlackOnAWhiteCell)
{
    struct Case {
        int64_t back;
        uint32_t lowerRight;
    };
    // White lower and right lines would vanish on a white cell, so black is expected there. The
    // other two cases, a blue cell and the default grey, get white.
    for (Case c : { Case { 0xFFFFFF, black }, { 0x3366CC, white }, { -1, white } }) {
        CellControl cell(form);
        place(cell, c.back, "");
        cell.setSunkenBorder(true);
        cell.show();
        EXPECT_TRUE(rowIs(cy, cx, right - 1, black)) << c.back;
        EXPECT_TRUE(columnIs(cx, cy, bottom - 1, black)) << c.back;
        EXPECT_TRUE(columnIs(right, cy, bottom, c.lowerRight)) << c.back;
        EXPECT_TRUE(rowIs(bottom, cx, right, c.lowerRight)) << c.back;
        cell.hide();
    }
}

// The cell's own colour, else grey: the form's colour is not inherited.
TEST_F(CellTest, BackgroundIsTheCellsOwnOrTheDefaultGrey)
{
    CellControl cell(form);
    place(cell, -1, "");
    cell.show();
    // The caption is empty, so the middle of the cell shows plain background.
    EXPECT_EQ(pixel(cx + 60, cy + 20), grey);
    cell.setBackColor(0x3366CC);
    EXPECT_EQ(pixel(cx + 60, cy + 20), 0x3366CCu);
    // Without a border the text box is the whole cell, and the text primitive
    // clears it one pixel short of each far edge.
    EXPECT_EQ(pixel(cx, cy), 0x3366CCu);
    // Column 138 is the last one painted and column 139 still belongs to the form.
    EXPECT_EQ(pixel(right - 1, bottom), 0x3366CCu);
    EXPECT_EQ(pixel(right, bottom), background);
}

TEST_F(CellTest, AlignmentPlacesTheCaption)
{
    CellControl cell(form);
    place(cell, 0xFFFFFF, "Hand");
    cell.show();
    std::vector<PixelBox> boxes;
    // 0 is left, 1 is right and 2 is centred, and boxes keeps that order for the checks below.
    for (int align : { 0, 1, 2 }) {
        cell.setTextAlign(align);
        boxes.push_back(inkBox(cx, cy, pw, ch, white));
        ASSERT_FALSE(boxes.back().empty()) << align;
    }
    EXPECT_LE(boxes[0].left - cx, 3);
    EXPECT_LE(right - boxes[1].right, 5);
    EXPECT_NEAR((boxes[2].left + boxes[2].right) / 2.0, cx + cw / 2.0, 3);
    // A single line is centred vertically whatever the alignment.
    for (const PixelBox& box : boxes)
        EXPECT_NEAR((box.top + box.bottom) / 2.0, cy + ch / 2.0, 5);
}

TEST_F(CellTest, HighlightSwapsInItsOwnColours)
{
    CellControl cell(form);
    place(cell, 0xFFFFFF, "Your turn");
    cell.setTextColor(0x0000FF);
    cell.show();
    EXPECT_GT(countColour(cx, cy, cw, ch, 0x0000FF), 10);
    // Until highlight colours are set, the cell uses yellow with black text.
    cell.setHighlighted(true);
    EXPECT_EQ(pixel(cx + 2, cy + 2), 0xFFFF00u);
    // No pixel of the normal text colour may remain, so the text is redrawn and not just the
    // background.
    EXPECT_EQ(countColour(cx, cy, cw, ch, 0x0000FF), 0);
    EXPECT_GT(countColour(cx, cy, cw, ch, black), 10);
    cell.setHighlightBackColor(0x00FF00);
    cell.setHighlightTextColor(0xFF0000);
    EXPECT_EQ(pixel(cx + 2, cy + 2), green);
    EXPECT_GT(countColour(cx, cy, cw, ch, 0xFF0000), 10);
    // The normal colours were kept during the highlight and come back without being set again.
    cell.setHighlighted(false);
    EXPECT_EQ(pixel(cx + 2, cy + 2), white);
    EXPECT_GT(countColour(cx, cy, cw, ch, 0x0000FF), 10);
}

TEST_F(CellTest, StarMarkSitsInTheBottomRightCorner)
{
    CellControl cell(form);
    place(cell, 0xFFFFFF, "");
    cell.show();
    EXPECT_TRUE(inkBox(cx, cy, pw, ch, white).empty());
    cell.setStarMark(true);
    PixelBox star = inkBox(cx, cy, pw, ch, white);
    ASSERT_FALSE(star.empty());
    // The mark must start right of column 80 and below row 30, and end by column 139 and row 55.
    EXPECT_GT(star.left, cx + cw / 2);
    EXPECT_GT(star.top, cy + ch / 4);
    EXPECT_LE(star.right, right);
    EXPECT_LE(star.bottom, bottom - 4);
    cell.setStarMark(false);
    EXPECT_TRUE(inkBox(cx, cy, pw, ch, white).empty());
}

TEST_F(CellTest, PictureFollowsItsAlignment)
{
    std::vector<unsigned char> rgb(12 * 8 * 3, 0);
    // Setting bytes 1, 4, 7 and so on fills the green channel and leaves red and blue at zero.
    for (size_t i = 1; i < rgb.size(); i += 3)
        rgb[i] = 0xFF;
    ServerImage* picture = MyImage::createServerImage(form, rgb.data(), 12, 8);
    ASSERT_NE(picture, nullptr);
    CellControl cell(form);
    place(cell, 0xFFFFFF, "");
    cell.show();
    struct Case {
        int align, left;
    };
    // The expected left edges are 20 + 3 = 23, 20 + 120 - 12 - 3 = 125 and 20 + 108 / 2 = 74.
    for (Case c : { Case { 0, cx + 3 }, { 1, cx + cw - 12 - 3 }, { 2, cx + (cw - 12) / 2 } }) {
        cell.setPicture(picture, 12, 8, c.align);
        PixelBox box = colourBox(cx, cy, cw, ch, green);
        EXPECT_EQ(box.left, c.left) << c.align;
        EXPECT_EQ(box.right, c.left + 11) << c.align;
        EXPECT_EQ(box.top, cy + (ch - 8) / 2) << c.align;
    }
    // Taking the picture away repaints the cell without it, and leaves the cell no pointer to the
    // image destroyed next.
    cell.setPicture(nullptr, 0, 0, 1);
    EXPECT_EQ(countColour(cx, cy, cw, ch, green), 0);
    MyImage::destroyServerImage(picture);
}

// Each check covers the cell first: an unchanged value must not repaint it.
TEST_F(CellTest, UnchangedValuesDoNotRepaint)
{
    CellControl cell(form);
    place(cell, 0xFFFFFF, "Score");
    cell.show();
    Snapshot drawn = grab(cx, cy, pw, ch);
    cover(form, green);
    cell.setCaption("Score");
    // Centred, no border, no star and black are what a new cell starts with, so these calls change
    // nothing although the test never set the values before.
    cell.setTextAlign(2);
    cell.setSunkenBorder(false);
    cell.setStarMark(false);
    cell.setTextColor(0x000000);
    EXPECT_EQ(countColour(cx, cy, cw, ch, green), cw * ch);
    // Only stored and reported: the text keeps the program font.
    cell.setFontName("Courier");
    cell.setFontSize(14);
    EXPECT_EQ(cell.getFontName(), "Courier");
    EXPECT_EQ(cell.getFontSize(), 14);
    // The cover was still in place before the font calls, so equality shows both that they repaint
    // and that the text looks the same.
    EXPECT_TRUE(grab(cx, cy, pw, ch) == drawn);
    // Size and position only store; the owner repaints.
    cover(form, green);
    // The cover stays whole at the old place and nothing appears at the new one.
    cell.setPosition(cx + 150, cy);
    EXPECT_EQ(countColour(cx, cy, cw, ch, green), cw * ch);
    EXPECT_EQ(pixel(cx + 150 + 5, cy + 5), background);
}

// Hiding erases with the form's colour even inside a panel of another colour.
TEST_F(CellTest, HideErasesWithTheFormsColour)
{
    PanelChildren panel(form);
    panel.setPosition(0, 0);
    panel.setSize(200, 100);
    panel.setBackColor(0x408020);
    panel.show();
    CellControl cell(&panel);
    place(cell, 0xFFFFFF, "x");
    cell.show();
    cell.hide();
    EXPECT_FALSE(cell.isCreated());
    EXPECT_FALSE(cell.isVisible());
    // Before the cell was shown this area had the panel's colour, so all 4800 pixels must have
    // been erased with the form's.
    EXPECT_EQ(countColour(cx, cy, cw, ch, background), cw * ch);
    EXPECT_EQ(pixel(cx + cw, cy + 5), 0x408020u);

    // A form without a colour leaves grey as the erasing colour.
    Form* bare = openForm(400, 0, -1);
    CellControl onBare(bare);
    place(onBare, 0xFFFFFF, "y");
    onBare.show();
    onBare.hide();
    EXPECT_EQ(readPixel(display, bare->getWindow(), cx + 5, cy + 5), grey);
}
