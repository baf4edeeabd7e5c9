// The slider against the X server: its size rule, the keys and the drag,
// driven through the event loop's dispatch.
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/Slider.h"
#include "toolkit/Application.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <memory>
#include <vector>

namespace {

// The handlers are free functions with no access to the fixture, so they record into these
// variables. The values outlive a test, which is why SetUp clears them.
std::vector<int> reported;
int changes = 0;
void recordValue(Slider*, int value)
{
    reported.push_back(value);
}
void countChange(GUIElement*)
{
    ++changes;
}

class SliderTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        reported.clear();
        changes = 0;
    }
    void TearDown() override
    {
        // The slider is built on the form, so it goes before the base fixture is torn down.
        slider.reset();
        ControlFixture::TearDown();
    }
    // Replaces the current slider, so a pointer from an earlier call is no longer valid. The
    // handlers are set before show(), and position and size too, so the first paint already fits
    // the size to the range.
    Slider* makeSlider(bool vertical, int minimum, int maximum, int width, int height)
    {
        slider.reset(new Slider(form, vertical, minimum, maximum));
        slider->setOnValueChange(recordValue);
        slider->setOnChange(countChange);
        slider->setPosition(10, 10);
        slider->setSize(width, height);
        slider->show();
        return slider.get();
    }
    void type(Keysym keysym)
    {
        pressKey(keysym);
        releaseKey(keysym);
    }
    // Pointer motion with the button as it is, handed to the dispatch.
    void moveTo(int x, int y)
    {
        // The faked motion takes root window coordinates, so the point on the form is translated
        // first. The call also demands somewhere to store a child window, which is not used.
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(
            display, form->getWindow(), DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
        dispatchPendingEvents();
    }
    std::unique_ptr<Slider> slider;
};

TEST_F(SliderTest, PaintFitsTheSizeToTheRange)
{
    struct Case {
        bool vertical;
        int width, height;
        int drawnWidth, drawnHeight;
    };
    // The division drops the remainder: 98 - 40 = 58, 58 / 4 = 14, and 4 x 14 + 40 = 96. A width
    // of 120 is already 4 x 20 + 40 and stays. The other dimension has a minimum too: a horizontal
    // height of 20 becomes 36, a vertical width of 30 becomes 40.
    const Case cases[] = {
        { false, 98, 40, 96, 40 }, // 4 x ((98 - 40) / 4) + 40
        { false, 50, 40, 72, 40 }, // at least 4 x 8 + 40
        { false, 120, 20, 120, 36 }, { true, 30, 50, 40, 68 }, // at least 4 x 8 + 36
        { true, 60, 101, 60, 100 }, // 4 x ((101 - 36) / 4) + 36
    };
    for (const Case& c : cases) {
        makeSlider(c.vertical, 0, 4, c.width, c.height);
        EXPECT_EQ(slider->getWidth(), c.drawnWidth) << c.width << "x" << c.height;
        EXPECT_EQ(slider->getHeight(), c.drawnHeight) << c.width << "x" << c.height;
        // One tick for each value from 0 to 4, both ends included.
        EXPECT_EQ(slider->getTickPositions().size(), 5u);
    }
}

TEST_F(SliderTest, HorizontalTrackAndTicksOnScreen)
{
    makeSlider(false, 0, 4, 98, 40);
    // Track row y + (h + 1) / 2 from x + 20 to x + w - 19; ticks 14 apart.
    int row = 10 + 41 / 2;
    // The track is black but for the light shadow right of each tick.
    EXPECT_EQ(countColour(30, row, 58, 1, 0x000000), 58 - 4);
    // The count above covers columns 30 to 87. The shadows of the first four ticks lie within it;
    // the fifth would be at 88, outside, so 54 black pixels remain.
    EXPECT_EQ(pixel(31, row), Slider::shadowColor);
    const std::vector<Point>& ticks = slider->getTickPositions();
    EXPECT_EQ(ticks.front(), (Point { 30, row }));
    EXPECT_EQ(ticks[1], (Point { 44, row }));
    // The last tick sits at the track's end, 87, one pixel beyond 30 + 4 x 14 = 86.
    EXPECT_EQ(ticks.back(), (Point { 10 + 96 - 19, row }));
    EXPECT_EQ(pixel(ticks[1].x, row - 3), 0x000000u);
    // The thumb hangs above the tick of the value.
    EXPECT_EQ(pixel(30, row - 10), 0x000000u);
    // The value is still 0, so nothing hangs above the second tick.
    EXPECT_NE(pixel(44, row - 10), 0x000000u);
}

TEST_F(SliderTest, RightAtTheMaximumWrapsAndFiresBothHandlersOnce)
{
    makeSlider(false, 0, 4, 98, 40);
    slider->setValue(4);
    EXPECT_TRUE(reported.empty());
    // Keys go to the focused element, so Tab has to reach the slider before the arrows mean
    // anything.
    type(XK_Tab);
    ASSERT_EQ(focusElement, slider.get());
    type(XK_Right);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(reported, std::vector<int> { 0 });
    EXPECT_EQ(changes, 1);
    type(XK_Left);
    EXPECT_EQ(slider->getValue(), 4) << "Left at the minimum wraps to the maximum";
    // Space steps upwards like Right, so from 4 it wraps to 0 again.
    type(XK_space);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(reported, (std::vector<int> { 0, 4, 0 }));
    EXPECT_EQ(changes, 3);
}

TEST_F(SliderTest, WithoutWrappingTheKeysStopAtBothEnds)
{
    makeSlider(false, 0, 4, 98, 40);
    slider->setWrapsAround(false);
    slider->setValue(4);
    type(XK_Tab);
    ASSERT_EQ(focusElement, slider.get());
    type(XK_Right);
    type(XK_space);
    EXPECT_EQ(slider->getValue(), 4);
    EXPECT_TRUE(reported.empty()) << "no change, no report";
    EXPECT_EQ(changes, 0);
    type(XK_Left);
    EXPECT_EQ(slider->getValue(), 3);
    // Set from code, this change is not reported, so the list checked at the end holds just the 3
    // from the Left key.
    slider->setValue(0);
    type(XK_Left);
    type(XK_Up);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(reported, std::vector<int> { 3 });
}

TEST_F(SliderTest, SetValueClampsWithoutHandlers)
{
    makeSlider(true, 2, 6, 40, 80);
    slider->setValue(99);
    EXPECT_EQ(slider->getValue(), 6);
    slider->setValue(-3);
    EXPECT_EQ(slider->getValue(), 2);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(SliderTest, DragReportsEveryRealChangeOnce)
{
    makeSlider(false, 0, 4, 98, 40);
    // A copy, not a reference, so the coordinates stay fixed however often the slider repaints
    // during the drag.
    const std::vector<Point> ticks = slider->getTickPositions();
    int row = ticks.front().y;
    pressButtonAt(ticks.front().x, row);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_TRUE(reported.empty()) << "pressing on the current value changes nothing";
    // Across the track, several motions per tick, ending below the slider:
    // the focused slider still follows the pointer.
    for (int x = ticks.front().x; x <= ticks.back().x + 20; x += 4)
        moveTo(x, x > ticks[3].x ? row + 60 : row);
    // About twenty motions, four pixels apart, give four reports: a motion that stays on the same
    // value must not fire the handlers.
    EXPECT_EQ(reported, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(changes, 4);
    moveTo(ticks[2].x, row);
    EXPECT_EQ(slider->getValue(), 2);
    releaseButtonAt(ticks[2].x, row);
    EXPECT_FALSE(slider->isDragging());
    moveTo(ticks.front().x, row);
    EXPECT_EQ(slider->getValue(), 2) << "without the button the pointer moves nothing";
    EXPECT_EQ(reported, (std::vector<int> { 1, 2, 3, 4, 2 }));
}

TEST_F(SliderTest, DisabledSliderIgnoresKeysAndIsGrey)
{
    makeSlider(false, 0, 4, 98, 40);
    slider->setActive(false);
    type(XK_Tab);
    EXPECT_EQ(focusElement, nullptr) << "Tab passes a disabled slider by";
    // Tab did not give it the focus, so it is put there by hand; the key then reaches the slider,
    // which has to refuse it itself.
    focusElement = slider.get();
    slider->gotFocus();
    type(XK_Right);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_TRUE(reported.empty());
    // Column 40 lies between the ticks at 30 and 44, so the pixel is plain track and neither tick
    // nor shadow.
    EXPECT_EQ(pixel(40, 10 + 41 / 2), Slider::disabledLineColor);
}

} // namespace
