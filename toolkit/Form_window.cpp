// Window creation and destruction of Form.
#include "Form.h"
#include "toolkit/DisplayScale.h"

#include "Application.h"
#include "DisplayConnection.h"
#include "EventLoop.h"
#include "ServerImage.h"
#include "util/DiagnosticLog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

constexpr long formEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask
    | EnterWindowMask | LeaveWindowMask | PointerMotionMask | ButtonMotionMask | ExposureMask
    | StructureNotifyMask | SubstructureNotifyMask;

const char* const formClassName = "Velmarino.exe";

// XStringListToTextProperty wants a writable list; it copies the text.
bool toTextProperty(const std::string& text, XTextProperty* property)
{
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    char* list[1] = { copy.data() };
    return XStringListToTextProperty(list, 1, property) != 0;
}

// Fixed size: minimum and maximum equal the form's size; a resizable form
// has no maximum, and its minimum is the one given. A required position
// is marked user-specified: window managers then keep it as it is instead of
// placing the window themselves or pulling it onto the screen.
void fillSizeHints(XSizeHints* hints, int atX, int atY, Size size, Size minimum,
    bool resizable, bool positionRequired)
{
    hints->flags = (positionRequired ? USPosition : PPosition) | PSize | PMinSize
        | (resizable ? 0 : PMaxSize);
    hints->x = atX;
    hints->y = atY;
    hints->width = hints->max_width = size.width;
    hints->height = hints->max_height = size.height;
    hints->min_width = resizable ? minimum.width : size.width;
    hints->min_height = resizable ? minimum.height : size.height;
}

void fillWmHints(XWMHints* hints, Pixmap icon)
{
    hints->flags = InputHint | StateHint | IconPixmapHint;
    hints->input = True;
    hints->initial_state = NormalState;
    hints->icon_pixmap = icon;
}

// Window name from the caption, icon name and class "Velmarino.exe".
void setNamesAndHints(Display* display, Window window, const std::string& caption,
    XSizeHints* sizeHints, XWMHints* wmHints, XClassHint* classHint)
{
    std::string className = formClassName;
    classHint->res_name = className.data();
    classHint->res_class = className.data();
    XTextProperty windowName = {}, iconName = {};
    bool named = toTextProperty(caption, &windowName);
    bool iconNamed = toTextProperty(formClassName, &iconName);
    if (!named || !iconNamed)
        writeLog("XStringListToTextProperty - error");
    XSetWMProperties(display, window, named ? &windowName : nullptr,
        iconNamed ? &iconName : nullptr, nullptr, 0, sizeHints, wmHints, classHint);
    if (named)
        XFree(windowName.value);
    if (iconNamed)
        XFree(iconName.value);
}

} // namespace

void Form::create()
{
    if (created)
        return;
    if (!connection) {
        writeLog("E' necessario impostare il display");
        return;
    }
    if (makeWindow()) {
        setWindowProperties();
        if (resizable)
            makeCanvas();
        setDialogType();
        applyTransientFor();
    }
    setFocusMark();
    if (window == 0) {
        writeLog("Errore creazione Form ");
        return;
    }
    assignId();
    runLoadNotification();
    created = true;
    applyBackColor();
    beforeMap();
    Display* display = connection->getDisplay();
    XMapWindow(display, window);
    visible = true;
    XFlush(display);
}

// The window itself; false when the server gave no id.
bool Form::makeWindow()
{
    Display* display = connection->getDisplay();
    if (!display)
        return false;
    int screen = DefaultScreen(display);
    unsigned long background
        = serverPixelOf(display, backColor == -1 ? defaultBackColor : backColor);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), toDevice(x), toDevice(y),
        static_cast<unsigned>(toDevice(width)), static_cast<unsigned>(toDevice(height)), 1,
        BlackPixel(display, screen), background);
    return window != 0;
}

// Size, WM and class hints, names, the close protocol and the event mask.
// Without the hint structures the window gets none of them.
void Form::setWindowProperties()
{
    XSizeHints* sizeHints = XAllocSizeHints();
    XWMHints* wmHints = XAllocWMHints();
    XClassHint* classHint = XAllocClassHint();
    bool allocated = sizeHints && wmHints && classHint;
    if (allocated) {
        fillSizeHints(sizeHints, toDevice(x), toDevice(y), { toDevice(width), toDevice(height) },
            leastWindowSize(), resizable, positionRequired);
        fillWmHints(wmHints, icon);
        setNamesAndHints(
            connection->getDisplay(), window, getCaption(), sizeHints, wmHints, classHint);
    } else {
        writeLog("XAllocSizeHints/XAllocWMHints/XAllocClassHint failed");
    }
    for (void* structure : { static_cast<void*>(sizeHints), static_cast<void*>(wmHints),
             static_cast<void*>(classHint) })
        if (structure)
            XFree(structure);
    if (!allocated)
        return;
    setDeleteProtocol();
    XSelectInput(connection->getDisplay(), window, formEventMask);
}

// A resizable form's window is at least the form's size at scale 1, so that
// it is never shown smaller than it was made; on a screen that cannot hold
// that, the size at the smallest scale, so that a window manager can fit the
// window (with its frame) into the screen.
Size Form::leastWindowSize() const
{
    const int screenWidth = connection->getScreenWidth();
    const int screenHeight = connection->getScreenHeight();
    if (width <= screenWidth && height <= screenHeight)
        return { width, height };
    const auto least = [](int length) {
        return static_cast<int>(static_cast<int64_t>(length) * minimumDisplayScale.numerator
            / minimumDisplayScale.denominator);
    };
    return { least(width), least(height) };
}

void Form::setDeleteProtocol()
{
    Display* display = connection->getDisplay();
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    wmDeleteAtom = deleteAtom;
    XSetWMProtocols(display, window, &deleteAtom, 1);
}

void Form::setDialogType()
{
    if (!dialog)
        return;
    Display* display = connection->getDisplay();
    Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialogAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, typeAtom, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&dialogAtom), 1);
}

void Form::setTransientFor(Form* owner)
{
    transientFor = owner ? owner->getWindow() : 0;
    if (window)
        applyTransientFor();
}

void Form::applyTransientFor()
{
    if (transientFor)
        XSetTransientForHint(connection->getDisplay(), window, transientFor);
}

bool Form::isViewable()
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection->getDisplay(), window, &attributes)
        && attributes.map_state == IsViewable;
}

// The EWMH request a pager sends (source 2), with the time of the player's
// press or key that asks for it: window managers that follow it de-iconify
// the window, raise it and focus it, and those that prevent focus stealing
// see a current user action rather than no time at all. Without a window
// manager nobody listens and the message is lost.
void Form::requestActivation()
{
    Display* display = connection->getDisplay();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = static_cast<long>(lastInputTime ? lastInputTime : CurrentTime);
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Setting the focus on a window that is not viewable is a BadMatch error; an
// iconified window becomes viewable only once the window manager has
// answered the map request, so the focus waits for the MapNotify then.
void Form::restoreOnScreen()
{
    if (!created || !window)
        return;
    Display* display = connection->getDisplay();
    visible = true;
    XMapRaised(display, window);
    requestActivation();
    if (isViewable())
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    else
        focusWhenMapped = true;
    XFlush(display);
}

void Form::windowMapped()
{
    if (!focusWhenMapped || !created || !window)
        return;
    focusWhenMapped = false;
    if (isViewable())
        XSetInputFocus(connection->getDisplay(), window, RevertToParent, CurrentTime);
}

// The load notification; forms build their controls here, and nothing is
// flushed or painted while it runs.
void Form::runLoadNotification()
{
    creatingForm = true;
    loaded(tag != 0 ? tag : static_cast<uint64_t>(id));
    creatingForm = false;
}

void Form::destroyWindow()
{
    created = false;
    releaseWindow();
}

void Form::setWmHints()
{
    XWMHints* wmHints = XAllocWMHints();
    if (!wmHints)
        return;
    fillWmHints(wmHints, icon);
    XSetWMHints(connection->getDisplay(), window, wmHints);
    XFree(wmHints);
}

void Form::setIcon(PixmapId pixmap)
{
    icon = pixmap;
    if (created && window)
        setWmHints();
}

void Form::setTitle(const std::string& text)
{
    setCaption(text);
    if (!created || !window)
        return;
    XTextProperty property = {};
    if (!toTextProperty(getCaption(), &property)) {
        writeLog("XStringListToTextProperty - out of memory");
        return;
    }
    Display* display = connection->getDisplay();
    XSetWMName(display, window, &property);
    XSetWMIconName(display, window, &property);
    XFree(property.value);
}
