// The table at display scales 2 and 3 against the same table at scale 1, on
// one X server with room for a 2400 x 1800 window at (300, 300): pictures are the scale-1
// pixels enlarged to blocks, text stays inside its scaled cell, a click at a
// card's device position plays that card, and the hand panel and the dialogs
// open at the scaled size in the scaled place. Every table starts from the
// same seed, so the deals agree.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormAbout.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "toolkit/Application.h"
#include "toolkit/DisplayScale.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// A copy of a window's pixels, read back once.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Screen readWindow(Display* display, Window window)
{
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    Screen screen;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return screen;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return screen;
    screen.width = static_cast<int>(width);
    screen.height = static_cast<int>(height);
    for (int row = 0; row < screen.height; ++row)
        for (int column = 0; column < screen.width; ++column)
            screen.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)));
    XDestroyImage(image);
    return screen;
}

struct Box {
    int x, y, width, height;
};

// Device geometry of a window: its origin on the root window and its size.
Box deviceGeometry(Display* display, Window window)
{
    Window root, child;
    int x, y, rootX = 0, rootY = 0;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child);
    return { rootX, rootY, static_cast<int>(width), static_cast<int>(height) };
}

class ScaledTableTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The scale-1 table first, read back, then the scaled one.
        setDisplayScale(1);
        TableTest::SetUp();
        if (HasFatalFailure())
            return;
        startAndDeal();
        reference = readWindow(display, table->getWindow());
        TableTest::TearDown();
        setDisplayScale(GetParam());
        TableTest::SetUp();
        if (!HasFatalFailure())
            startAndDeal();
    }

    void TearDown() override
    {
        TableTest::TearDown();
        setDisplayScale(1);
    }

    // START, by a click at its device position, and the computer seats up to
    // the human's first turn.
    void startAndDeal()
    {
        clickDevice(table, table->getStartButton());
        runComputerSeatsUntilHuman();
        raiseAndSettle();
    }

    // A click of button 1 in the middle of an element, at device pixels.
    void clickDevice(Form* form, GUIElement* element)
    {
        const int scale = displayScale();
        Point at = element->toFormCoordinates(element->getPosition().x, element->getPosition().y);
        Size size = element->getSize();
        Box window = deviceGeometry(display, form->getWindow());
        XRaiseWindow(display, form->getWindow());
        XTestFakeMotionEvent(display, DefaultScreen(display),
            window.x + (at.x + size.width / 2) * scale, window.y + (at.y + size.height / 2) * scale,
            0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        pump();
    }

    // "" when every pixel of the logical box of the scaled screen is the
    // reference's pixel at the same logical place, else the first that is not.
    std::string blocksDiffer(const Screen& scaled, Box box) const
    {
        const int scale = GetParam();
        for (int y = box.y * scale; y < (box.y + box.height) * scale; ++y)
            for (int x = box.x * scale; x < (box.x + box.width) * scale; ++x)
                if (scaled.at(x, y) != reference.at(x / scale, y / scale))
                    return "device pixel " + std::to_string(x) + ", " + std::to_string(y);
        return "";
    }

    Screen reference;
};

TEST_P(ScaledTableTest, PicturesAreTheScaleOnePixelsEnlargedToBlocks)
{
    const int scale = GetParam();
    Screen scaled = readWindow(display, table->getWindow());
    Box window = deviceGeometry(display, table->getWindow());
    ASSERT_EQ(scaled.width, 800 * scale) << window.x << "," << window.y << " " << window.width;
    ASSERT_EQ(scaled.height, 600 * scale);
    GUIElement* banner = table->getBannerView();
    Point at = banner->getPosition();
    EXPECT_EQ(blocksDiffer(scaled, { at.x, at.y, titleBannerWidth, titleBannerHeight }), "")
        << "the banner";
    // The human's faces, the computer seats' backs (each fan's last card,
    // whole) and the cards on the trick places.
    for (int place : { 9, 19, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43 }) {
        MyImage* view = table->getCardView(place);
        if (!view->isVisible())
            continue;
        Point card = view->getPosition();
        EXPECT_EQ(blocksDiffer(scaled, { card.x, card.y, cardWidth, cardHeight }), "")
            << "card place " << place;
    }
}

TEST_P(ScaledTableTest, TextIsDrawnInsideItsScaledCell)
{
    const int scale = GetParam();
    Screen scaled = readWindow(display, table->getWindow());
    // The status line's text is white on the table green.
    CellControl* status = table->getStatusCell();
    ASSERT_FALSE(status->getCaption().empty());
    Point at = status->getPosition();
    Size size = status->getSize();
    int top = scaled.height, bottom = -1, left = scaled.width, right = -1;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            if (y >= (at.y - 4) * scale && y < (at.y + size.height + 4) * scale
                && scaled.at(x, y) == 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no text in the status line";
    EXPECT_GE(top, at.y * scale);
    EXPECT_LT(bottom, (at.y + size.height) * scale);
    EXPECT_GE(left, at.x * scale);
    EXPECT_LT(right, (at.x + size.width) * scale);
    // The font was loaded larger: the ink is well over the scale-1 height.
    int referenceTop = reference.height, referenceBottom = -1;
    for (int y = at.y - 4; y < at.y + size.height + 4; ++y)
        for (int x = 0; x < reference.width; ++x)
            if (reference.at(x, y) == 0xFFFFFF) {
                referenceTop = std::min(referenceTop, y);
                referenceBottom = std::max(referenceBottom, y);
            }
    ASSERT_GE(referenceBottom, 0);
    EXPECT_GT(bottom - top + 1, (referenceBottom - referenceTop + 1) * scale * 2 / 3);
}

TEST_P(ScaledTableTest, AClickAtACardsDevicePositionPlaysThatCard)
{
    int place = legalHumanPlace();
    ASSERT_GE(place, 30);
    const std::string card = table->getCardView(place)->valueText;
    clickDevice(table, table->getCardView(place));
    EXPECT_FALSE(table->getCardView(place)->isVisible());
    EXPECT_EQ(table->getCardView(43)->valueText, card);
}

TEST_P(ScaledTableTest, HandPanelAndDialogsOpenAtTheScaledSizeCentredAsAtScaleOne)
{
    const int scale = GetParam();
    // The hand played out with clicks at device positions.
    GameState& game = table->getGame();
    for (int step = 0; step < 41 * 60 && game.handInProgress; ++step) {
        if (game.seatToPlay != 4) {
            table->timerTick();
            continue;
        }
        int place = legalHumanPlace();
        ASSERT_GE(place, 30);
        clickDevice(table, table->getCardView(place));
    }
    raiseAndSettle();
    PanelChildren* panel = table->getHandPanel();
    ASSERT_TRUE(panel->isVisible());
    Screen scaled = readWindow(display, table->getWindow());
    Point at = panel->getPosition();
    Size size = panel->getSize();
    const uint32_t green = 0x077F00;
    const int left = at.x * scale, top = at.y * scale;
    const int right = (at.x + size.width) * scale, bottom = (at.y + size.height) * scale;
    const int middleY = (top + bottom) / 2, middleX = (left + right) / 2;
    EXPECT_EQ(scaled.at(left - 1, middleY), green);
    EXPECT_NE(scaled.at(left, middleY), green);
    EXPECT_NE(scaled.at(right - 1, middleY), green);
    EXPECT_EQ(scaled.at(right, middleY), green);
    EXPECT_EQ(scaled.at(middleX, top - 1), green);
    EXPECT_NE(scaled.at(middleX, top), green);
    EXPECT_NE(scaled.at(middleX, bottom - 1), green);
    EXPECT_EQ(scaled.at(middleX, bottom), green);

    Box tableBox = deviceGeometry(display, table->getWindow());
    clickDevice(table, table->getInfoButton());
    FormAbout* about = table->getAboutForm();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isCreated());
    Box box = deviceGeometry(display, about->getWindow());
    Size aboutSize = about->getSize();
    EXPECT_EQ(box.width, aboutSize.width * scale);
    EXPECT_EQ(box.height, aboutSize.height * scale);
    // Centred over the table as the logical layout puts it.
    Point logical = about->getPosition();
    // (The window's origin lies inside its one-pixel border.)
    EXPECT_NEAR(box.x, logical.x * scale, 1);
    EXPECT_NEAR(box.y, logical.y * scale, 1);
    EXPECT_NEAR(box.x - tableBox.x, (tableBox.width - box.width) / 2, scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledTableTest, ::testing::Values(2, 3));

} // namespace
