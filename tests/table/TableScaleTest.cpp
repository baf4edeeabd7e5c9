// The table at display scales 2, 3 and 1.8 against the same table at scale
// 1, on one X server with room for a 2400 x 1800 window at (300, 300):
// pictures are the scale-1 pixels area-filtered to their place (at a whole
// scale that is blocks), text stays inside its scaled cell, a click at a
// card's device position plays that card, and the hand panel and the dialogs
// open at the scaled size in the scaled place. Every table starts from the
// same seed, so the deals agree.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormAbout.h"
#include "images/AreaFilter.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "table/TrickOutcome.h"
#include "toolkit/Application.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"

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

class ScaledTableTest : public TableTest, public ::testing::WithParamInterface<ScaleFactor> {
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
        Point at = element->toFormCoordinates(element->getPosition().x, element->getPosition().y);
        Size size = element->getSize();
        Box window = deviceGeometry(display, form->getWindow());
        XRaiseWindow(display, form->getWindow());
        const ScaleFactor scale = displayScale();
        XTestFakeMotionEvent(display, DefaultScreen(display),
            window.x + deviceAt(scale, at.x + size.width / 2),
            window.y + deviceAt(scale, at.y + size.height / 2), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        pump();
    }

    // A logical coordinate at a scale, worked out here apart from the
    // toolkit: floor(x * numerator / denominator).
    static int deviceAt(ScaleFactor scale, int logical)
    {
        return logical * scale.numerator / scale.denominator;
    }
    // The same at the test's scale.
    int device(int logical) const { return deviceAt(GetParam(), logical); }

    // "" when the logical box of the scaled screen shows the reference's
    // pixels of that box area-filtered to the box's device size (at a whole
    // scale: each pixel a block of the scale), else the first pixel that
    // does not.
    std::string picturesDiffer(const Screen& scaled, Box box) const
    {
        std::vector<unsigned char> rgb;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) {
                const uint32_t pixel = reference.at(x, y);
                rgb.insert(rgb.end(), { static_cast<unsigned char>(pixel >> 16),
                                          static_cast<unsigned char>(pixel >> 8),
                                          static_cast<unsigned char>(pixel) });
            }
        const int left = device(box.x), top = device(box.y);
        const int width = device(box.x + box.width) - left;
        const int height = device(box.y + box.height) - top;
        PixelBuffer expected = areaFilter(rgb.data(), box.width, box.height, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* want = expected.get() + (y * width + x) * 3;
                const uint32_t pixel = (want[0] << 16) | (want[1] << 8) | want[2];
                if (scaled.at(left + x, top + y) != pixel)
                    return "device pixel " + std::to_string(left + x) + ", "
                        + std::to_string(top + y);
            }
        return "";
    }

    Screen reference;
};

TEST_P(ScaledTableTest, PicturesAreTheScaleOnePixelsEnlargedToBlocks)
{
    Screen scaled = readWindow(display, table->getWindow());
    Box window = deviceGeometry(display, table->getWindow());
    ASSERT_EQ(scaled.width, device(800)) << window.x << "," << window.y << " " << window.width;
    ASSERT_EQ(scaled.height, device(600));
    GUIElement* banner = table->getBannerView();
    Point at = banner->getPosition();
    EXPECT_EQ(picturesDiffer(scaled, { at.x, at.y, titleBannerWidth, titleBannerHeight }), "")
        << "the banner";
    // The human's faces, the computer seats' backs (each fan's last card,
    // whole) and the cards on the trick places.
    for (int place : { 9, 19, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43 }) {
        MyImage* view = table->getCardView(place);
        if (!view->isVisible())
            continue;
        Point card = view->getPosition();
        EXPECT_EQ(picturesDiffer(scaled, { card.x, card.y, cardWidth, cardHeight }), "")
            << "card place " << place;
    }
}

TEST_P(ScaledTableTest, TextIsDrawnInsideItsScaledCell)
{
    Screen scaled = readWindow(display, table->getWindow());
    // The status line's text is white on the table green.
    CellControl* status = table->getStatusCell();
    ASSERT_FALSE(status->getCaption().empty());
    Point at = status->getPosition();
    Size size = status->getSize();
    int top = scaled.height, bottom = -1, left = scaled.width, right = -1;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            if (y >= device(at.y - 4) && y < device(at.y + size.height + 4)
                && scaled.at(x, y) == 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no text in the status line";
    EXPECT_GE(top, device(at.y));
    EXPECT_LT(bottom, device(at.y + size.height));
    EXPECT_GE(left, device(at.x));
    EXPECT_LT(right, device(at.x + size.width));
    // The font was loaded larger: the ink is well over the scale-1 height.
    int referenceTop = reference.height, referenceBottom = -1;
    for (int y = at.y - 4; y < at.y + size.height + 4; ++y)
        for (int x = 0; x < reference.width; ++x)
            if (reference.at(x, y) == 0xFFFFFF) {
                referenceTop = std::min(referenceTop, y);
                referenceBottom = std::max(referenceBottom, y);
            }
    ASSERT_GE(referenceBottom, 0);
    EXPECT_GT(bottom - top + 1, device(referenceBottom - referenceTop + 1) * 2 / 3);
}

// The labels over the hand and the match columns fit their cells in the
// font of the scale, and the ink of "Match" stays inside its scaled cell,
// clear of the OPTIONS button above and the first total below.
TEST_P(ScaledTableTest, ColumnLabelsFitAtTheScale)
{
    const TrickOutcome& outcome = table->getTrickOutcome();
    DrawingSurface surface(table);
    for (CellControl* label : { outcome.handLabel(), outcome.matchLabel() })
        EXPECT_TRUE(surface.lineFits(label->getCaption(), label->getWidth() - 4))
            << label->getCaption();
    Screen scaled = readWindow(display, table->getWindow());
    CellControl* match = outcome.matchLabel();
    const Point at = match->getPosition();
    const int top = device(at.y), bottom = device(at.y + match->getHeight());
    const int left = device(at.x), right = device(at.x + match->getWidth());
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left - device(10); x < right + device(10); ++x)
            if (scaled.at(x, y) == 0xFFFFFF) {
                EXPECT_TRUE(x >= left && x < right) << "ink beside the label at " << x;
                ++ink;
            }
    EXPECT_GT(ink, 0);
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
    const int left = device(at.x), top = device(at.y);
    const int right = device(at.x + size.width), bottom = device(at.y + size.height);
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
    EXPECT_EQ(box.width, device(aboutSize.width));
    EXPECT_EQ(box.height, device(aboutSize.height));
    // Centred over the table as the logical layout puts it.
    Point logical = about->getPosition();
    // (The window's origin lies inside its one-pixel border.)
    EXPECT_NEAR(box.x, device(logical.x), 1);
    EXPECT_NEAR(box.y, device(logical.y), 1);
    EXPECT_NEAR(box.x - tableBox.x, (tableBox.width - box.width) / 2, device(1) + 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledTableTest,
    ::testing::Values(ScaleFactor { 2, 1 }, ScaleFactor { 3, 1 }, ScaleFactor { 9, 5 }),
    [](const ::testing::TestParamInfo<ScaleFactor>& info) {
        return std::to_string(info.param.numerator) + "_" + std::to_string(info.param.denominator);
    });

} // namespace
