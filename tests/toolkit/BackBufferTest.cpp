// The back buffer of a form and the pictures that move over it, on the test
// X server: drawing reaches the window only as whole frames, an Expose is
// answered from the buffer, a motion's frames lay its picture where its
// clock says, and a key press ends a motion before the key is handled.
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "toolkit/DrawingSurface.h"
#include "toolkit/EventLoop.h"
#include "toolkit/PictureMotion.h"
#include "toolkit/ServerImage.h"
#include "util/InputWatch.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <vector>

namespace {

constexpr uint32_t red = 0xFF0000;
constexpr uint32_t blue = 0x0000FF;
constexpr uint32_t picked = 0xFFCC00;
constexpr int side = 20;

// What the key handler saw: whether a motion still ran when the key came.
int keysHandled = 0;
bool motionRanAtKey = false;
void keyDown(GUIElement*, Keysym)
{
    ++keysHandled;
    motionRanAtKey = anyMotionRunning();
}

// The end state a motion's done handler draws under its picture.
Form* landingForm = nullptr;
int landings = 0;
void landed(void*)
{
    ++landings;
    DrawingSurface surface(landingForm);
    surface.fillRectangle(200, 100, side + 1, side + 1, 0, 0, blue);
}

class BackBufferTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        keysHandled = 0;
        motionRanAtKey = false;
        landings = 0;
        landingForm = form;
        std::vector<unsigned char> rgb(side * side * 3);
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = 0xFF;
            rgb[i + 1] = 0xCC;
        }
        picture.reset(createServerImage(form, rgb.data(), side, side));
    }

    // Buffered, with the buffer painted whole by the Expose its making asks for.
    void buffer()
    {
        form->setBackBuffered(true);
        {
            DrawingSurface surface(form);
            surface.fillRectangle(0, 0, 2, 2, 0, 0, background);
        }
        settle();
    }

    void settle()
    {
        XSync(display, False);
        processPendingEvents(form);
        XSync(display, False);
    }

    void sendKeyPress()
    {
        XEvent event {};
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = form->getWindow();
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, XK_a);
        event.xkey.same_screen = True;
        XSendEvent(display, form->getWindow(), False, KeyPressMask, &event);
    }

    OwnedServerImage picture;
};

TEST_F(BackBufferTest, DrawingReachesTheWindowAsAWholeFrameAndAnExposeComesFromTheBuffer)
{
    buffer();
    {
        DrawingSurface surface(form);
        surface.fillRectangle(10, 10, 51, 51, 0, 0, red);
        surface.fillRectangle(100, 10, 51, 51, 0, 0, blue);
    }
    XSync(display, False);
    EXPECT_EQ(pixel(20, 20), background) << "nothing reaches the window before the frame";
    EXPECT_EQ(pixel(120, 20), background);
    presentBackBuffers();
    XSync(display, False);
    EXPECT_EQ(pixel(20, 20), red);
    EXPECT_EQ(pixel(120, 20), blue);
    EXPECT_EQ(pixel(80, 20), background);

    // The server clears the window; its Expose is answered from the buffer,
    // which alone still holds what no child paints.
    XClearArea(display, form->getWindow(), 0, 0, 0, 0, False);
    XSync(display, False);
    EXPECT_EQ(pixel(20, 20), background);
    XClearArea(display, form->getWindow(), 0, 0, 0, 0, True);
    settle();
    EXPECT_EQ(pixel(20, 20), red);
    EXPECT_EQ(pixel(120, 20), blue);

    // Off again: the drawing goes straight to the window.
    form->setBackBuffered(false);
    {
        DrawingSurface surface(form);
        surface.fillRectangle(10, 10, 51, 51, 0, 0, blue);
    }
    XSync(display, False);
    EXPECT_EQ(pixel(20, 20), blue);
}

TEST_F(BackBufferTest, FramesLayThePictureWhereTheMotionsClockSaysAndLeaveNothingBehind)
{
    buffer();
    PictureMotion motion(*form);
    motion.add({ picture.get(), { 0, 100 }, { 200, 100 }, 0, 0, 200 });
    ASSERT_TRUE(motion.start(landed, nullptr));
    presentBackBuffers();
    XSync(display, False);
    EXPECT_EQ(pixel(5, 105), picked) << "the first frame at the start point";

    // Half the time is seven eighths of the way (the ease-out): x 175.
    motion.showFrameAt(100);
    XSync(display, False);
    EXPECT_EQ(pixel(176, 105), picked);
    EXPECT_EQ(pixel(194, 119), picked);
    EXPECT_EQ(pixel(174, 105), background);
    EXPECT_EQ(pixel(5, 105), background) << "the last frame's picture is gone";
    EXPECT_EQ(landings, 0);

    // A key press: the motion ends (the end state drawn, the picture gone)
    // before the key is handled.
    form->setOnKeyDown(keyDown);
    sendKeyPress();
    settle();
    EXPECT_EQ(keysHandled, 1);
    EXPECT_FALSE(motionRanAtKey) << "the key met the motion running";
    EXPECT_FALSE(motion.isRunning());
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(pixel(205, 105), blue);
    EXPECT_EQ(pixel(176, 105), background);
    EXPECT_EQ(millisecondsToNextTimeout(), -1) << "the frames stop with the motion";
}

TEST_F(BackBufferTest, TheLoopsTimeoutsRunAMotionToItsEndAndThenNothingWakes)
{
    buffer();
    PictureMotion motion(*form);
    motion.add({ picture.get(), { 0, 100 }, { 200, 100 }, 0, 0, 100 });
    ASSERT_TRUE(motion.start(landed, nullptr));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (motion.isRunning() && std::chrono::steady_clock::now() < deadline) {
        runInputWatchesOnce(50);
        presentBackBuffers();
    }
    XSync(display, False);
    EXPECT_FALSE(motion.isRunning());
    EXPECT_GT(motion.framesShown(), 1) << "frames came between the start and the end";
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(millisecondsToNextTimeout(), -1) << "no timeout is left once the motion is over";
    EXPECT_EQ(pixel(205, 105), blue);
    for (int x = 0; x < 200; x += 10)
        EXPECT_EQ(pixel(x + 5, 105), background) << x;
}

TEST_F(BackBufferTest, AMotionWithoutABackBufferShowsNothingAndEndsAtOnce)
{
    PictureMotion motion(*form);
    motion.add({ picture.get(), { 0, 100 }, { 200, 100 }, 0, 0, 200 });
    EXPECT_FALSE(motion.start(landed, nullptr));
    EXPECT_FALSE(motion.isRunning());
    EXPECT_EQ(landings, 1);
    XSync(display, False);
    EXPECT_EQ(pixel(205, 105), blue);
    EXPECT_EQ(pixel(5, 105), background);
}

} // namespace
