/*
 * Finds windows by title on an X display, sends them synthetic pointer and key input through
 * XTEST, and reads their pixels back. The methods share the one connection opened by the
 * constructor; it is null when the display or XTEST is missing, so isOpen() must be checked before
 * the others are used. Reading takes two steps: grab() replaces the stored image, and pixel() and
 * regionHash() then look at that copy alone, so they show nothing newer than the last grab.
 */
#include "TableDriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <ctime>

namespace {

// Windows come and go while the driver searches the tree and reads pixels: a
// window destroyed between two requests is expected, not a fault.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the process here; the returned value is ignored.
    return 0;
}

} // namespace

void sleepMs(int milliseconds)
{
    // tv_nsec must stay below one second, so whole seconds are split off: 1500 becomes 1 s and
    // 500000000 ns.
    timespec pause { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    nanosleep(&pause, nullptr);
}

int64_t nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TableDriver::TableDriver()
{
    display = XOpenDisplay(nullptr);
    // The handler belongs to the whole process, not to this display, so it replaces one installed
    // earlier.
    XSetErrorHandler(ignoreErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
    }
}

TableDriver::~TableDriver()
{
    if (image)
        XDestroyImage(image);
    if (display)
        XCloseDisplay(display);
}

bool TableDriver::titleStartsWith(Window window, const std::string& prefix)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    // compare() clips to the title's length, so a title shorter than the prefix is simply a
    // mismatch.
    bool match = std::string(name).compare(0, prefix.size(), prefix) == 0;
    XFree(name);
    return match;
}

Window TableDriver::searchTree(Window parent, const std::string& prefix)
{
    Window root = 0, up = 0, found = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    // Goes depth first and stops at the first match; XQueryTree lists children from the bottom of
    // the stack to the top.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // The attributes request fails for a window destroyed since XQueryTree; such a child is
        // skipped like an unmapped one, with its whole subtree.
        if (!XGetWindowAttributes(display, children[i], &attributes)
            || attributes.map_state != IsViewable)
            continue;
        found
            = titleStartsWith(children[i], prefix) ? children[i] : searchTree(children[i], prefix);
    }
    if (children)
        XFree(children);
    return found;
}

Window TableDriver::findWindow(const std::string& prefix)
{
    return searchTree(DefaultRootWindow(display), prefix);
}

Window TableDriver::waitForWindow(const std::string& prefix, bool appear, int timeoutMs)
{
    int64_t end = nowMs() + timeoutMs;
    Window window = findWindow(prefix);
    // Polls while the state differs from the wanted one. At timeout the result is 0 when waiting
    // for a window to appear, but the window still standing when waiting for it to go, so non-zero
    // means failure there.
    while ((window != 0) != appear && nowMs() < end) {
        sleepMs(20);
        window = findWindow(prefix);
    }
    return window;
}

void TableDriver::moveAndClick(int rootX, int rootY)
{
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // XSync makes the server handle the press before the pause starts; otherwise press and release
    // could leave the buffer together.
    XSync(display, False);
    sleepMs(15);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void TableDriver::click(Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(
        display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    moveAndClick(rootX, rootY);
}

void TableDriver::pressKey(Window window, unsigned long keysym)
{
    KeyCode code = XKeysymToKeycode(display, keysym);
    // XTEST keys go to whichever window has the focus, so it must be set before the key goes down.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    sleepMs(15);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void TableDriver::closeByWindowManager(Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // asked for by a direct user action
    // The message names the window but goes to the root with these masks, because that is where a
    // window manager listens for such requests.
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

void TableDriver::coverAndUncover(Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY, &child);
    XSetWindowAttributes settings {};
    // Keeps the window manager from framing or moving the cover, so it lies exactly over the
    // window.
    settings.override_redirect = True;
    settings.background_pixel = BlackPixel(display, DefaultScreen(display));
    Window cover = XCreateWindow(display, attributes.root, rootX, rootY, attributes.width,
        attributes.height, 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &settings);
    XMapRaised(display, cover);
    XSync(display, False);
    sleepMs(30);
    XDestroyWindow(display, cover);
    XSync(display, False);
}

bool TableDriver::grab(Window window, int width, int height)
{
    if (image)
        XDestroyImage(image);
    // XGetImage gives null on failure, for example when the window is not viewable; the old image
    // is already gone, so pixel() then returns its out-of-range value.
    image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    return image != nullptr;
}

uint32_t TableDriver::pixel(int x, int y) const
{
    // No real pixel can equal this value, since the mask below leaves only 24 bits.
    if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height)
        return 0xFFFFFFFF;
    return uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
}

uint64_t TableDriver::regionHash(int x, int y, int width, int height) const
{
    // Each pixel is mixed in before the multiplication, so the order of pixels counts, and
    // overflow wraps harmlessly in unsigned arithmetic. Places outside the grab are hashed as
    // 0xFFFFFFFF.
    uint64_t hash = 1469598103934665603ULL;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            hash = (hash ^ pixel(column, row)) * 1099511628211ULL;
    return hash;
}
