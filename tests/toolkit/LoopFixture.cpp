/*
 * Feeds the event loop with synthetic X events and records what the handlers report, so a test can
 * compare a list of strings. A test names its elements with watch, queues events with the send
 * functions and then calls runLoop, which adds a final tick, runs the loop until that tick stops
 * it and returns the records. The events pass through the server and come back on the same
 * connection in the order sent.
 */
#include "LoopFixture.h"

#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"

#include <X11/Xutil.h>

#include <cstdio>

std::vector<std::string> recorded;

namespace {

bool guardFired = false;

// The keysym 0xFF0D becomes ff0d, without a prefix.
std::string hex(Keysym keysym)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lx", keysym);
    return text;
}

std::string at(Point point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

// The members of XEvent share these leading fields, so they can be filled through xany whatever
// the event type is.
void fillCommon(XAnyEvent& any, Form* form, int type)
{
    any.type = type;
    any.display = loopDisplay();
    any.window = form->getWindow();
    any.send_event = True;
}

void send(Form* form, XEvent& event)
{
    // With an empty mask the server delivers the event to the client that created the window,
    // whatever the window selected. The form must therefore have its window already.
    XSendEvent(loopDisplay(), form->getWindow(), False, NoEventMask, &event);
}

} // namespace

DisplayConnection& loopConnection()
{
    static DisplayConnection* first = new DisplayConnection("Velmarino loop test");
    return *first;
}

Display* loopDisplay()
{
    return loopConnection().getDisplay();
}

void record(GUIElement* element, const std::string& what)
{
    // A press on an element named ok gives, for example, "ok.mouseDown(5,7)".
    recorded.push_back(element->getName() + "." + what);
}

// The handlers capture nothing and read the name only when an event arrives, so renaming an
// element changes its later records.
void watch(GUIElement* element, const std::string& name)
{
    element->setName(name);
    element->setOnGotFocus([](GUIElement* e) { record(e, "gotFocus"); });
    element->setOnLostFocus([](GUIElement* e) { record(e, "lostFocus"); });
    element->setOnMouseDown(
        [](GUIElement* e, uint64_t, Point p) { record(e, "mouseDown" + at(p)); });
    element->setOnMouseUp([](GUIElement* e, uint64_t, Point p) { record(e, "mouseUp" + at(p)); });
    element->setOnAuxButtonDown(
        [](GUIElement* e, uint64_t, Point p) { record(e, "auxButtonDown" + at(p)); });
    element->setOnAuxButtonUp(
        [](GUIElement* e, uint64_t, Point p) { record(e, "auxButtonUp" + at(p)); });
    element->setOnKeyDown([](GUIElement* e, Keysym k) { record(e, "keyDown(" + hex(k) + ")"); });
    element->setOnKeyUp([](GUIElement* e, Keysym k) { record(e, "keyUp(" + hex(k) + ")"); });
    element->setOnKeyPress([](GUIElement* e, int c) {
        record(e, "keyPress(" + std::to_string(c) + ")");
        return true;
    });
    element->setOnMouseMove([](GUIElement* e, int mx, int my) {
        record(e, "mouseMove" + at({ mx, my }));
    });
    element->setOnMouseEnter([](GUIElement* e) { record(e, "mouseEnter"); });
    element->setOnMouseLeave([](GUIElement* e) { record(e, "mouseLeave"); });
    element->setOnResize([](GUIElement* e) {
        Size size = e->getSize();
        record(
            e, "resized(" + std::to_string(size.width) + "x" + std::to_string(size.height) + ")");
    });
    element->setOnClose([](GUIElement* e) { record(e, "close"); });
}

LoopForm::LoopForm(bool dialog)
    : Form(nullptr, dialog)
{
    setDisplay(&loopConnection());
    setPosition(0, 0);
    setSize(300, 240);
}

void LoopForm::timerTick()
{
    // Ends the loop after the events queued before the tick have been handled.
    stopRequested = true;
}

Spot::Spot(GUIElement* parentElement, const std::string& name, int atX, int atY, int w, int h,
    const char* kindName)
    : Child(parentElement)
{
    // The geometry is written straight to the fields before watch installs the handlers, so
    // construction cannot leave a resize record.
    kind = kindName;
    x = atX;
    y = atY;
    width = w;
    height = h;
    watch(this, name);
    show();
}

void Spot::create()
{
    created = true;
    assignId();
}

void sendButton(Form* form, int type, unsigned button, int atX, int atY)
{
    XEvent event = {};
    fillCommon(event.xany, form, type);
    event.xbutton.root = DefaultRootWindow(loopDisplay());
    event.xbutton.x = atX;
    event.xbutton.y = atY;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    send(form, event);
}

void sendClick(Form* form, int atX, int atY)
{
    sendButton(form, ButtonPress, 1, atX, atY);
    sendButton(form, ButtonRelease, 1, atX, atY);
}

void sendKey(Form* form, int type, KeySym keysym)
{
    XEvent event = {};
    fillCommon(event.xany, form, type);
    event.xkey.root = DefaultRootWindow(loopDisplay());
    // A keycode names a key, not a character: a capital letter yields the same code as the small
    // one, and the difference lies in the modifier state.
    event.xkey.keycode = XKeysymToKeycode(loopDisplay(), keysym);
    event.xkey.same_screen = True;
    send(form, event);
}

void sendShiftedKey(Form* form, int type, KeySym keysym)
{
    XEvent event = {};
    fillCommon(event.xany, form, type);
    event.xkey.root = DefaultRootWindow(loopDisplay());
    event.xkey.keycode = XKeysymToKeycode(loopDisplay(), keysym);
    // Shift is given only as state; no separate press of the Shift key is sent.
    event.xkey.state = ShiftMask;
    event.xkey.same_screen = True;
    send(form, event);
}

void sendKeyStroke(Form* form, KeySym keysym)
{
    sendKey(form, KeyPress, keysym);
    sendKey(form, KeyRelease, keysym);
}

void sendMotion(Form* form, int atX, int atY)
{
    XEvent event = {};
    fillCommon(event.xany, form, MotionNotify);
    event.xmotion.x = atX;
    event.xmotion.y = atY;
    send(form, event);
}

void sendCrossing(Form* form, int type)
{
    XEvent event = {};
    fillCommon(event.xany, form, type);
    send(form, event);
}

static void sendClientMessage(Form* form, Atom type, long first)
{
    XEvent event = {};
    fillCommon(event.xany, form, ClientMessage);
    event.xclient.message_type = type;
    // Format 32 makes the data count as longs, matching the l member filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    send(form, event);
}

void sendCloseRequest(Form* form)
{
    // Takes the form a window manager uses: the protocol's atom travels as the first data item.
    sendClientMessage(form, XInternAtom(loopDisplay(), "WM_PROTOCOLS", False),
        static_cast<long>(form->getWmDeleteAtom()));
}

void sendTick(Form* form)
{
    // The type None sets a tick apart from a WM_PROTOCOLS message.
    sendClientMessage(form, None, 1);
}

std::vector<std::string> runLoop(Form* loopForm)
{
    // Queued behind the test's own events, so it arrives after them.
    sendTick(loopForm);
    // Drops what creating, showing or focusing recorded earlier; only records made from here on
    // are returned.
    recorded.clear();
    stopRequested = false;
    guardFired = false;
    // If the tick never ends the loop, this timer does, and the check below fails instead of the
    // test hanging.
    Timer guard(nullptr, 3000);
    guard.setTickHandler([](Timer*) {
        guardFired = true;
        stopRequested = true;
    });
    guard.start();
    runEventLoop(loopForm);
    guard.stop();
    EXPECT_FALSE(guardFired) << "the loop did not end by itself";
    return recorded;
}

void LoopTest::SetUp()
{
    ASSERT_TRUE(requireXServer());
    ASSERT_FALSE(loopConnection().hasFailed());
    installCountingErrorHandler();
    resetXErrorCount();
    // A focus left by an earlier test could point to a deleted element.
    focusElement = nullptr;
    // The forms stand at the top left; the pointer waits in the opposite
    // corner so that no real crossing or motion event mixes in.
    Display* display = loopDisplay();
    int screen = DefaultScreen(display);
    XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0,
        DisplayWidth(display, screen) - 1, DisplayHeight(display, screen) - 1);
    XSync(display, False);
}

void LoopTest::TearDown()
{
    EXPECT_EQ(xErrorCount(), 0);
    focusElement = nullptr;
}
