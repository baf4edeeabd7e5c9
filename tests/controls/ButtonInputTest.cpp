#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/ButtonCustom.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/EventLoop.h"

#include <X11/extensions/XTest.h>

using ButtonInput = ControlFixture;

static const uint32_t white = 0xFFFFFF;
static const uint32_t black = 0x000000;
static const int bx = 40, by = 40, bw = 80, bh = 30;
static const int cx = bx + bw / 2, cy = by + bh / 2;

static int clicks = 0;
static int otherEvents = 0;

static void countClick(GUIElement*)
{
    ++clicks;
}

static void countMouse(GUIElement*, uint64_t, Point)
{
    ++otherEvents;
}

static void countKey(GUIElement*, Keysym)
{
    ++otherEvents;
}

class ButtonInputTest : public ButtonInput {
protected:
    void SetUp() override
    {
        ButtonInput::SetUp();
        clicks = 0;
        otherEvents = 0;
        button = new ButtonCustom(form, "Play");
        button->setPosition(bx, by);
        button->setSize(bw, bh);
        button->setOnClick(countClick);
        button->show();
    }
    void TearDown() override
    {
        delete button;
        ButtonInput::TearDown();
    }
    // The top-left corner is white while raised, black while sunken.
    bool looksPressed() const { return pixel(bx + 10, by) == black && pixel(bx, by + 10) == black; }
    bool looksRaised() const { return pixel(bx + 10, by) == white && pixel(bx, by + 10) == white; }

    ButtonCustom* button = nullptr;
};

TEST_F(ButtonInputTest, ClickSinksTheButtonAndFiresOnceOnRelease)
{
    pressButtonAt(cx, cy);
    EXPECT_EQ(focusElement, button);
    EXPECT_TRUE(looksPressed());
    EXPECT_EQ(clicks, 0);
    releaseButtonAt(cx, cy);
    EXPECT_TRUE(looksRaised());
    EXPECT_EQ(clicks, 1);
    clickAt(cx + 20, cy + 5);
    EXPECT_EQ(clicks, 2);
}

// The same click through the loop itself: it stops once every event the
// input produced has been handled.
TEST_F(ButtonInputTest, ClickThroughTheRunningLoop)
{
    static Display* loopDisplay;
    loopDisplay = display;
    Window window = form->getWindow();
    int rootX, rootY;
    Window unused;
    XTranslateCoordinates(
        display, window, DefaultRootWindow(display), cx, cy, &rootX, &rootY, &unused);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    LoopWork stopWhenDrained = [] {
        XSync(loopDisplay, False);
        if (XPending(loopDisplay) == 0)
            stopRequested = true;
    };
    registerLoopWork(stopWhenDrained);
    runEventLoop(form);
    unregisterLoopWork(stopWhenDrained);
    stopRequested = false;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInputTest, ReturnSinksAndTheCarriageReturnRaisesAndClicksOnce)
{
    clickAt(cx, cy);
    ASSERT_EQ(focusElement, button);
    clicks = 0;
    pressKey(keysymReturn);
    EXPECT_TRUE(looksPressed());
    EXPECT_EQ(clicks, 0);
    releaseKey(keysymReturn);
    EXPECT_TRUE(looksRaised());
    EXPECT_EQ(clicks, 1);
    // Other keys neither sink nor click.
    pressKey(keysymSpace);
    EXPECT_TRUE(looksRaised());
    releaseKey(keysymSpace);
    EXPECT_EQ(clicks, 1);
}

// Disabled while focused: presses and keys still reach it as the focused
// element, and it must neither act nor paint (the green cover must stay).
TEST_F(ButtonInputTest, DisabledButtonIgnoresEverythingAndIsNotRepainted)
{
    clickAt(cx, cy);
    ASSERT_EQ(focusElement, button);
    clicks = 0;
    button->setOnMouseDown(countMouse);
    button->setOnMouseUp(countMouse);
    button->setOnKeyDown(countKey);
    button->setActive(false);
    {
        DrawingSurface surface(form);
        surface.fillRectangle(bx, by, bw + 1, bh + 1, 0, -1, 0x00FF00);
    }
    clickAt(cx, cy);
    pressKey(keysymReturn);
    releaseKey(keysymReturn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherEvents, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(countColour(bx, by, bw, bh, 0x00FF00), bw * bh);
    EXPECT_FALSE(button->keyPress(characterReturn));
}

TEST_F(ButtonInputTest, LosingTheFocusNeverLeavesTheButtonSunken)
{
    ButtonCustom other(form, "Other");
    other.setPosition(bx + 100, by);
    other.setSize(bw, bh);
    other.show();

    // Pressed, then released away from it: no click, no focus, raised.
    pressButtonAt(cx, cy);
    EXPECT_TRUE(looksPressed());
    releaseButtonAt(cx, cy + 100);
    EXPECT_EQ(focusElement, nullptr);
    EXPECT_TRUE(looksRaised());
    EXPECT_EQ(clicks, 0);

    // Sunk with Return, then a click on the form's background.
    clickAt(cx, cy);
    clicks = 0;
    pressKey(keysymReturn);
    EXPECT_TRUE(looksPressed());
    clickAt(cx, cy + 100);
    EXPECT_TRUE(looksRaised());
    releaseKey(keysymReturn);
    EXPECT_EQ(clicks, 0);

    // Sunk with Return, then Tab moves the focus to the other button.
    clickAt(cx, cy);
    clicks = 0;
    pressKey(keysymReturn);
    EXPECT_TRUE(looksPressed());
    pressKey(keysymTab);
    releaseKey(keysymTab);
    EXPECT_EQ(focusElement, &other);
    EXPECT_TRUE(looksRaised());
    EXPECT_FALSE(button->isPressed());
    releaseKey(keysymReturn);
    EXPECT_EQ(clicks, 0);
}
