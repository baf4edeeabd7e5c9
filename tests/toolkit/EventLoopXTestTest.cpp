// Input made by the X server itself (the XTest extension): a real pointer
// move, click and key stroke travel through the event loop like a user's.
#include "LoopFixture.h"

#include "toolkit/EventLoop.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

TEST_F(LoopTest, ServerMadeClickAndKeyStrokeReachChildAndForm)
{
    Display* display = loopDisplay();
    int eventBase, errorBase, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));

    LoopForm form;
    watch(&form, "form");
    form.create();
    Spot a(&form, "a", 10, 10);
    XSync(display, False);
    XSetInputFocus(display, form.getWindow(), RevertToPointerRoot, CurrentTime);
    // The window's inside starts at (1, 1) on the screen, behind its border.
    XTestFakeMotionEvent(display, DefaultScreen(display), 15, 15, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    KeyCode keycode = XKeysymToKeycode(display, XK_a);
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);

    std::vector<std::string> seen = runLoop(&form);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 1200, 1000);
    XSync(display, False);
    // Crossing and motion depend on where the pointer came from.
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                   [](const std::string& entry) {
                       return entry.find("mouseMove") != std::string::npos
                           || entry.find("mouseEnter") != std::string::npos
                           || entry.find("mouseLeave") != std::string::npos;
                   }),
        seen.end());
    EXPECT_EQ(seen,
        (std::vector<std::string> { "a.gotFocus", "a.mouseDown(14,14)", "form.mouseDown(14,14)",
            "a.mouseUp(14,14)", "form.mouseUp(14,14)", "a.keyDown(61)", "form.keyDown(61)",
            "a.keyPress(97)", "a.keyUp(61)", "form.keyPress(97)", "form.keyUp(61)",
            "form.close" }));
}

// The character of a key is the one its press produced: letting go of Shift
// before the letter still types the capital.
TEST_F(LoopTest, ReleaseDeliversTheCharacterOfThePressAfterShiftWasLetGo)
{
    Display* display = loopDisplay();
    LoopForm form;
    watch(&form, "form");
    form.create();
    Spot a(&form, "a", 10, 10);
    XSync(display, False);
    XSetInputFocus(display, form.getWindow(), RevertToPointerRoot, CurrentTime);
    XTestFakeMotionEvent(display, DefaultScreen(display), 15, 15, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    KeyCode letter = XKeysymToKeycode(display, XK_a);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, letter, True, CurrentTime);
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XTestFakeKeyEvent(display, letter, False, CurrentTime);
    XSync(display, False);

    std::vector<std::string> seen = runLoop(&form);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 1200, 1000);
    XSync(display, False);
    std::vector<std::string> typed;
    for (const std::string& entry : seen)
        if (entry.find("keyPress") != std::string::npos)
            typed.push_back(entry);
    EXPECT_EQ(typed, (std::vector<std::string> { "a.keyPress(65)", "form.keyPress(65)" }));
    EXPECT_EQ(keyState['A'], 0) << "the key state of the character is cleared at release";
}
