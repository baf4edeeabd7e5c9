// The resizable form: its canvas, the scale that fits the window, the
// centring and full screen.
#include "Form.h"

#include "Application.h"
#include "DisplayConnection.h"
#include "DisplayScale.h"
#include "FontSpec.h"
#include "ServerImage.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace {

// The canvas hears what the children need; the window's own size and
// structure events stay with the form's window.
constexpr long canvasEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask
    | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask | PointerMotionMask
    | ButtonMotionMask | ExposureMask;

// Every form draws at the one display scale, so the scale changes only while
// this form is the one form with a window.
bool aloneOnScreen(const Form* form)
{
    for (GUIElement* element : forms) {
        Form* other = static_cast<Form*>(element);
        if (other != form && other->getWindow() != 0)
            return false;
    }
    return true;
}

// The actions of a _NET_WM_STATE request.
constexpr int addState = 1;
constexpr int toggleState = 2;

} // namespace

void Form::makeCanvas()
{
    Display* display = connection->getDisplay();
    int screen = DefaultScreen(display);
    unsigned long background
        = serverPixelOf(display, backColor == -1 ? defaultBackColor : backColor);
    canvas = XCreateSimpleWindow(display, window, 0, 0, static_cast<unsigned>(toDevice(width)),
        static_cast<unsigned>(toDevice(height)), 0, BlackPixel(display, screen), background);
    if (!canvas)
        return;
    XSelectInput(display, canvas, canvasEventMask);
    XMapWindow(display, canvas);
}

void Form::scaleChanged()
{
}

void Form::windowResized(int deviceWidth, int deviceHeight)
{
    windowDeviceWidth = deviceWidth;
    windowDeviceHeight = deviceHeight;
    fitCanvas();
}

// The largest scale at which the form's logical size fits the window: the
// smaller of the window's and the form's width and height ratios, a
// fraction unless the window is a whole multiple of the form in its tighter
// direction, from the minimum to the maximum scale. Below the minimum the
// form's top left part shows.
void Form::fitCanvas()
{
    if (!canvas || !connection || width <= 0 || height <= 0 || windowDeviceWidth <= 0)
        return;
    Display* display = connection->getDisplay();
    const ScaleFactor fitting
        = fittingScale(windowDeviceWidth, windowDeviceHeight, width, height);
    if (fitting != displayScale() && aloneOnScreen(this)) {
        setDisplayScale(fitting);
        getFont().load(display);
        scaleChanged();
        XResizeWindow(display, canvas, static_cast<unsigned>(toDevice(width)),
            static_cast<unsigned>(toDevice(height)));
        // The whole canvas is painted again at the new scale.
        XClearArea(display, canvas, 0, 0, 0, 0, True);
    }
    XMoveWindow(display, canvas, std::max(0, (windowDeviceWidth - toDevice(width)) / 2),
        std::max(0, (windowDeviceHeight - toDevice(height)) / 2));
}

// A size that fills the screen (the window in full screen or maximised when
// it was kept) asks for the window maximised instead: with the window
// manager's frame around it, the size itself would reach past the screen.
void Form::resizeWindowTo(int deviceWidth, int deviceHeight)
{
    if (!created || !window || !connection || deviceWidth <= 0 || deviceHeight <= 0)
        return;
    const int screenWidth = connection->getScreenWidth();
    const int screenHeight = connection->getScreenHeight();
    if (deviceWidth >= screenWidth - 2 || deviceHeight >= screenHeight - 2) {
        changeWindowState(addState, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        return;
    }
    XResizeWindow(connection->getDisplay(), window, static_cast<unsigned>(deviceWidth),
        static_cast<unsigned>(deviceHeight));
}

void Form::toggleFullScreen()
{
    changeWindowState(toggleState, "_NET_WM_STATE_FULLSCREEN", nullptr);
}

// The EWMH request for a client's state (source 1 is an application); a
// window manager that knows none of it ignores it.
void Form::changeWindowState(int action, const char* state, const char* secondState)
{
    if (!created || !window || !connection)
        return;
    Display* display = connection->getDisplay();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, state, False));
    event.xclient.data.l[2]
        = secondState ? static_cast<long>(XInternAtom(display, secondState, False)) : 0;
    event.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}
