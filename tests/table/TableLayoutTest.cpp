// The table right after start-up, before START: every control where it
// belongs, in its colours and captions, read back from the X server where the
// player would see it.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "images/PaletteImage.h"
#include "toolkit/Application.h"

#include <X11/Xutil.h>

namespace {

// Unsigned like the pixels it is compared with.
constexpr uint32_t tableGreen = 0x077F00;

struct Box {
    int x, y, width, height;
};

// The position counts from the parent's corner: window coordinates for controls that lie on the
// table, panel coordinates for the children of the hand panel.
Box boxOf(GUIElement* element)
{
    Point at = element->getPosition();
    Size size = element->getSize();
    return { at.x, at.y, size.width, size.height };
}

// EXPECT_EQ needs this to compare two boxes, and it finds the operator because it stands in the
// same namespace as Box.
bool operator==(const Box& a, const Box& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Google Test prints a failed comparison through this operator; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.x << ", " << box.y << ") " << box.width << " x " << box.height;
}

using TableLayoutTest = TableTest;

TEST_F(TableLayoutTest, WindowIsTheGreenTableWithItsTitle)
{
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, table->getWindow(), &attributes));
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);
    // IsViewable means more than mapped: the window's ancestors are mapped as well.
    EXPECT_EQ(attributes.map_state, IsViewable);
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(display, table->getWindow(), &name));
    EXPECT_EQ(std::string(name), title);
    // XFetchName allocates the name, and the caller has to release it with XFree.
    XFree(name);
    EXPECT_EQ(mainForm, table);
    EXPECT_EQ(table->getBackColor(), 0x077F00);
    // Points that no visible control covers. For example, (240, 400) lies below the trick places
    // and above the status line, and (790, 590) right of the human's last card, which ends at 668.
    for (Point at : { Point { 2, 2 }, Point { 300, 20 }, Point { 760, 300 }, Point { 790, 590 },
             Point { 240, 400 } })
        EXPECT_EQ(pixelOf(table, at.x, at.y), tableGreen) << at.x << ", " << at.y;
}

TEST_F(TableLayoutTest, ButtonsStandAtTheRightInTheirColours)
{
    struct Expected {
        ButtonCustom* button;
        const char* caption;
        Box box;
        int64_t fore, back;
    } buttons[] = {
        { table->getStartButton(), "START", { 564, 150, 100, 28 }, 0xFFFFFF, 0xFF0000 },
        { table->getInfoButton(), "INFO", { 564, 183, 100, 28 }, 0x000000, 0xFFFDE5 },
        { table->getExitButton(), "EXIT", { 564, 216, 100, 28 }, 0x000000, 0xFFFDE5 },
    };
    for (const Expected& expected : buttons) {
        SCOPED_TRACE(expected.caption);
        ButtonCustom* button = expected.button;
        EXPECT_EQ(button->getCaption(), expected.caption);
        EXPECT_EQ(boxOf(button), expected.box);
        EXPECT_EQ(button->getForeColor(), expected.fore);
        EXPECT_EQ(button->getBackColor(), expected.back);
        EXPECT_TRUE(button->isVisible());
        const Box& box = expected.box;
        // Five pixels in from the corner is past the border and still left of the caption, so the
        // plain button colour shows there. The caption is looked for in the middle: 20 + 60 + 20
        // makes the width of 100, and 6 + 16 + 6 the height of 28.
        EXPECT_EQ(pixelOf(table, box.x + 5, box.y + 5), static_cast<uint32_t>(expected.back));
        EXPECT_TRUE(
            hasColourIn(table, box.x + 20, box.y + 6, 60, 16, static_cast<uint32_t>(expected.fore)))
            << "the caption is drawn in the fore colour";
    }
    EXPECT_TRUE(table->getStartButton()->isMarkB());
}

TEST_F(TableLayoutTest, TotalsShowZeroBesideTheirLabels)
{
    // Seats 0 to 2 are the computer players and 3 is the human, the order in which the totals are
    // indexed too.
    const char* labels[4] = { "PC 1:", "PC 2:", "PC 3:", "Player:" };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i]);
        CellControl* label = table->getTotalLabel(i);
        CellControl* total = table->getTotalCell(i);
        EXPECT_EQ(label->getCaption(), labels[i]);
        // Rows are 18 high and 19 apart, which leaves one green line between them; the last one
        // starts at 350. A label ends at 564 + 90 = 654, exactly where its total begins.
        EXPECT_EQ(boxOf(label), (Box { 564, 293 + 19 * i, 90, 18 }));
        EXPECT_EQ(label->getTextAlign(), 0);
        EXPECT_EQ(label->getTextColor(), 0xFFFFFF);
        EXPECT_EQ(total->getCaption(), "0");
        EXPECT_EQ(boxOf(total), (Box { 654, 293 + 19 * i, 50, 18 }));
        EXPECT_TRUE(total->hasSunkenBorder());
        // White text on the table green at the left; the total on the grey
        // of a cell without a colour of its own, in black.
        EXPECT_EQ(pixelOf(table, 564 + 85, 293 + 19 * i + 9), tableGreen);
        EXPECT_TRUE(hasColourIn(table, 564, 293 + 19 * i, 60, 18, 0xFFFFFF));
        // Column 4 is inside the sunken border and left of the digit, which is looked for from
        // column 15 to 34, around the middle of the 50-pixel cell.
        EXPECT_EQ(pixelOf(table, 654 + 4, 293 + 19 * i + 9), 0xAAAAAAu);
        EXPECT_TRUE(hasColourIn(table, 654 + 15, 293 + 19 * i + 2, 20, 14, 0x000000));
    }
}

TEST_F(TableLayoutTest, SeatLabelsAndTheEmptyStatusLine)
{
    const Box places[3] = { { 20, 140, 50, 18 }, { 175, 60, 50, 18 }, { 475, 180, 50, 18 } };
    const char* names[3] = { "PC 1", "PC 2", "PC 3" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        CellControl* label = table->getSeatLabel(i);
        EXPECT_EQ(label->getCaption(), names[i]);
        EXPECT_EQ(boxOf(label), places[i]);
        // Two pixels in from the corner the label shows its yellow ground, clear of the red
        // letters.
        EXPECT_EQ(pixelOf(table, places[i].x + 2, places[i].y + 2), 0xFFFF00u);
        EXPECT_TRUE(hasColourIn(table, places[i].x, places[i].y, 50, 18, 0xFF0000));
    }
    CellControl* status = table->getStatusCell();
    EXPECT_EQ(status->getCaption(), "Press START to deal - F1 shows the rules");
    // The cell runs to 820, past the window's right edge at 800, so the search for its text below
    // covers only the 780 columns that are in the window.
    EXPECT_EQ(boxOf(status), (Box { 20, 432, 800, 28 }));
    EXPECT_EQ(status->getTextAlign(), 2);
    EXPECT_EQ(status->getTextColor(), 0xFFFFFF);
    EXPECT_TRUE(hasColourIn(table, 20, 432, 780, 28, 0xFFFFFF)) << "the idle help is shown";
}

TEST_F(TableLayoutTest, BannerShowsTheTitlePicture)
{
    MyImage* banner = table->getBannerView();
    EXPECT_EQ(boxOf(banner), (Box { 472, 25, 328, 100 }));
    PixelBuffer rgb = decodePaletteImage(titleBannerWidth, titleBannerHeight, titleBanner);
    // 472 + 328 is exactly 800, so the rectangle just fits in the window; XGetImage would fail if
    // it went further.
    XImage* image = XGetImage(display, table->getWindow(), 472, 25, 328, 100, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The differences are counted and checked once, so a wrong picture gives one failure and not
    // up to 32800.
    int differences = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 328; ++x) {
            // The decoded picture has three bytes a pixel, red first, with no padding between
            // rows: the pixel at x = 1, y = 1 starts at byte 3 * 329 = 987.
            const unsigned char* p = rgb.get() + 3 * (y * 328 + x);
            uint32_t expected = (p[0] << 16) | (p[1] << 8) | p[2];
            differences += (XGetPixel(image, x, y) & 0xFFFFFF) != expected;
        }
    XDestroyImage(image);
    EXPECT_EQ(differences, 0);
}

// Forty backs: the three fans of the computer seats (only a 5-pixel strip of
// each earlier card shows) and the human's row of ten, with no card on the
// four trick places.
TEST_F(TableLayoutTest, FortyBacksAndEmptyTrickPlaces)
{
    for (int place = 0; place < 40; ++place) {
        SCOPED_TRACE(place);
        MyImage* view = table->getCardView(place);
        // Ten places to a seat: place 23 is card 3 of seat 3, so it is expected at (400, 160 +
        // 15). Seats count from 1 here, and seat 4 is the human.
        int seat = place / 10 + 1;
        int i = place % 10;
        Box expected { 0, 0, 63, 101 };
        if (seat == 1)
            expected = { 20, 160 + 5 * i, 63, 101 };
        else if (seat == 2)
            expected = { 180 + 5 * i, 80, 63, 101 };
        else if (seat == 3)
            expected = { 400, 160 + 5 * i, 63, 101 };
        else
            expected = { 20 + 65 * i, 469, 63, 101 };
        EXPECT_EQ(boxOf(view), expected);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->valueText, "");
        // The pictures are compared by pointer: the forty views share one back instead of holding
        // copies.
        EXPECT_EQ(view->getImage(), table->pictureForId(1100));
        // The human's cards are 65 apart and 63 wide, so they do not overlap, and the last card of
        // a fan lies on top. These show in full. The cards of seat 2 step to the right and leave a
        // left strip, those of seats 1 and 3 step down and leave a top strip.
        if (seat == 4 || i == 9)
            EXPECT_TRUE(placeShowsPicture(place, 0));
        else if (seat == 2)
            EXPECT_TRUE(placeShowsPicture(place, 0, 5, cardHeight)) << "left strip";
        else
            EXPECT_TRUE(placeShowsPicture(place, 0, cardWidth, 5)) << "top strip";
    }
    const Box trickPlaces[4] = { { 108, 225, 63, 101 }, { 176, 220, 63, 101 },
        { 312, 225, 63, 101 }, { 244, 230, 63, 101 } };
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(40 + seat);
        MyImage* view = table->getCardView(40 + seat);
        EXPECT_EQ(boxOf(view), trickPlaces[seat]);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(view->valueText, "");
        const Box& box = trickPlaces[seat];
        // Reads the screen as well, since a view that reports itself hidden could still have left
        // its picture there.
        EXPECT_TRUE(rectangleIs(box.x, box.y, box.width, box.height, tableGreen));
    }
    // Without this the pointer comparisons above would also pass if the back were missing and
    // every view held null.
    EXPECT_NE(table->pictureForId(1100), nullptr);
    EXPECT_NE(table->pictureForId(1101), table->pictureForId(1100));
}

TEST_F(TableLayoutTest, PictureIdAboveTheLastIsLoggedAndGivesTheLastPicture)
{
    // Both calls come before the log is read. The second id is one too high and writes the entry,
    // whose number is the id less 1100: 1141 gives 41.
    EXPECT_EQ(table->pictureForId(1140), table->pictureForId(1141));
    std::string log = readWholeFile("log.txt");
    EXPECT_NE(log.find("ERRORE: Indice immagine fuori insieme. (41)\n"), std::string::npos) << log;
}

// The panel exists in full but stays hidden until a hand has been scored.
TEST_F(TableLayoutTest, HandPanelIsBuiltAndHidden)
{
    PanelChildren* panel = table->getHandPanel();
    EXPECT_EQ(boxOf(panel), (Box { 250, 256, 300, 160 }));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getBackColor(), 0xFFFFFF);
    EXPECT_EQ(panel->getCaptionColor(), 0x000000);
    EXPECT_TRUE(panel->hasFlatBorder());
    EXPECT_EQ(panel->getChildBackColor(), -1);

    CellControl* scoreTitle = table->getScoreTitleCell();
    // Being a child of the panel, the title has its box measured from the panel's corner: (1, 5)
    // is (251, 261) in the window.
    EXPECT_EQ(scoreTitle->getParent(), panel);
    EXPECT_EQ(scoreTitle->getCaption(), "Score");
    EXPECT_EQ(boxOf(scoreTitle), (Box { 1, 5, 298, 18 }));
    EXPECT_EQ(scoreTitle->getBackColor(), 0x000000);
    EXPECT_EQ(scoreTitle->getTextColor(), 0xFFFFFF);
    for (int i = 0; i < 4; ++i) {
        CellControl* cell = table->getHandScoreCell(i);
        EXPECT_EQ(cell->getParent(), panel);
        // The human's row is built with the text "title" and the other three are empty; the panel
        // is hidden at this point, so none of this is on the screen.
        EXPECT_EQ(cell->getCaption(), i == 3 ? "title" : "");
        EXPECT_EQ(boxOf(cell), (Box { 10, 33 + 19 * i, 200, 18 }));
        EXPECT_EQ(cell->getTextAlign(), 0);
        EXPECT_EQ(cell->getBackColor(), 0xFFFFFF);
        EXPECT_EQ(cell->getTextColor(), 0x000000);
    }
    ButtonCustom* next = table->getContinueButton();
    EXPECT_EQ(next->getParent(), panel);
    EXPECT_EQ(next->getCaption(), "Continue");
    // Ends at 290 across and 153 down, inside the panel's 300 x 160.
    EXPECT_EQ(boxOf(next), (Box { 190, 125, 100, 28 }));
    EXPECT_EQ(next->getBackColor(), 0xFFFDE5);

    // Where the panel's black title bar and its white body would be, and
    // where no card lies over it, the table is green.
    EXPECT_TRUE(rectangleIs(464, 261, 85, 18, tableGreen));
    // The title rectangle above starts at 464 because the cards of seat 3 reach column 462. This
    // one covers columns 470 to 548 and rows 340 to 414, inside the panel's area and below those
    // cards, which end at row 305.
    EXPECT_TRUE(rectangleIs(470, 340, 79, 75, tableGreen));
}

} // namespace
