/*
 * Supplies control tests with pixel measurements and real mouse and key input. Measurements take
 * one snapshot of an area and compare its pixels in window coordinates. Input is faked through the
 * XTest extension, then dispatchPendingEvents() hands the resulting events to the event loop's
 * dispatch before the call returns, so a test can check the outcome on its next line.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"

#include <X11/extensions/XTest.h>
#include <algorithm>

void ControlFixture::SetUp()
{
    FormFixture::SetUp();
    int eventBase, errorBase, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        << "the X server has no XTest extension";
    // The focus is global and survives a test, so it is cleared here and again in TearDown(), lest
    // it point at a control that is gone.
    focusElement = nullptr;
}

void ControlFixture::TearDown()
{
    focusElement = nullptr;
    FormFixture::TearDown();
}

int ControlFixture::countColour(int x, int y, int width, int height, uint32_t colour) const
{
    Snapshot shot = grab(x, y, width, height);
    int count = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            count += shot.at(column, row) == colour;
    return count;
}

// Finds the box round the pixels that match the colour, or with equal false round those that do
// not.
static PixelBox boxWhere(
    const Snapshot& shot, int x, int y, int width, int height, uint32_t colour, bool equal)
{
    // Starts inside out, so that the first match sets all four sides and no match leaves right <
    // left, which is empty. For x = 5 and width 10 it starts with left 15 and right 4.
    PixelBox box { x + width, y + height, x - 1, y - 1 };
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if ((shot.at(column, row) == colour) != equal)
                continue;
            box.left = std::min(box.left, column);
            box.right = std::max(box.right, column);
            box.top = std::min(box.top, row);
            box.bottom = std::max(box.bottom, row);
        }
    }
    return box;
}

PixelBox ControlFixture::inkBox(int x, int y, int width, int height, uint32_t back) const
{
    return boxWhere(grab(x, y, width, height), x, y, width, height, back, false);
}

PixelBox ControlFixture::colourBox(int x, int y, int width, int height, uint32_t colour) const
{
    return boxWhere(grab(x, y, width, height), x, y, width, height, colour, true);
}

bool ControlFixture::rowIs(int y, int fromX, int toX, uint32_t colour) const
{
    // Both ends are included, hence the + 1: columns 20 to 98 are 79 pixels.
    return countColour(fromX, y, toX - fromX + 1, 1, colour) == toX - fromX + 1;
}

bool ControlFixture::columnIs(int x, int fromY, int toY, uint32_t colour) const
{
    return countColour(x, fromY, 1, toY - fromY + 1, colour) == toY - fromY + 1;
}

static void movePointer(Display* display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window childWindow;
    // The faked motion takes screen coordinates, so the point in the window is translated to the
    // root window first.
    XTranslateCoordinates(
        display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &childWindow);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}

void ControlFixture::pressButtonAt(int x, int y)
{
    movePointer(display, form->getWindow(), x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    dispatchPendingEvents();
}

void ControlFixture::releaseButtonAt(int x, int y)
{
    movePointer(display, form->getWindow(), x, y);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    dispatchPendingEvents();
}

void ControlFixture::clickAt(int x, int y)
{
    // The press is fully dispatched before the release is sent, so the control is already pressed
    // when the release arrives.
    pressButtonAt(x, y);
    releaseButtonAt(x, y);
}

static void fakeKey(Display* display, Window window, Keysym keysym, bool down)
{
    // The X server sends keys to the window with the input focus, so the form has to take it
    // before each key.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
}

void ControlFixture::pressKey(Keysym keysym)
{
    fakeKey(display, form->getWindow(), keysym, true);
    dispatchPendingEvents();
}

void ControlFixture::releaseKey(Keysym keysym)
{
    fakeKey(display, form->getWindow(), keysym, false);
    dispatchPendingEvents();
}

// After XSync the server has turned the fake input into events and they all
// wait in the queue.
void ControlFixture::dispatchPendingEvents()
{
    XSync(display, False);
    // Asks again after each event, so events caused by the handlers are dispatched as well once
    // they have arrived.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        dispatchEvent(form, event);
    }
}
