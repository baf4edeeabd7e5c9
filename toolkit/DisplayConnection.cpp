/*
 * Opens the X display, records what the toolkit needs to know about its default screen, and closes
 * it again. The constructor does the opening and registers the first object as the default, which
 * the free functions at the end read for the screen size and the pointer.
 */
#include "DisplayConnection.h"

#include "VisualList.h"
#include "XErrorHandling.h"
#include "util/DiagnosticLog.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>

DisplayConnection* defaultConnection = nullptr;

DisplayConnection::DisplayConnection(const char* title)
    : title(title)
{
    open();
    // This runs after a failed open too, so the default can have a null display; queryPointer
    // tests for that.
    if (!defaultConnection)
        defaultConnection = this;
}

// A connection destroyed without close still releases the visual list, which
// would otherwise be lost with the display.
DisplayConnection::~DisplayConnection()
{
    close();
}

void DisplayConnection::open()
{
    display = XOpenDisplay(nullptr);
    if (!display) {
        failed = 1;
        writeLog("XOpenDisplay(0) failed.");
        return;
    }
    // A program started from the game (a sound, a browser) must not hold the
    // connection: it would keep the server's client alive after the game.
    int connectionFd = ConnectionNumber(display);
    int flags = fcntl(connectionFd, F_GETFD);
    if (flags < 0 || fcntl(connectionFd, F_SETFD, flags | FD_CLOEXEC) < 0)
        writeLog("WARNING: close-on-exec not set on the X connection");
    installXErrorHandlers();
    screen = DefaultScreen(display);
    Screen* record = ScreenOfDisplay(display, screen);
    screenWidth = WidthOfScreen(record);
    screenHeight = HeightOfScreen(record);
    depth = DefaultDepthOfScreen(record);
    // A lower depth is only logged; hasFailed stays false and opening goes on.
    if (depth < 24)
        writeLog("This app requires 24-bit depth.");

    XVisualInfo wanted {};
    wanted.screen = screen;
    wanted.depth = depth;
    int visualCount = 0;
    XVisualInfo* list
        = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask, &wanted, &visualCount);
    if (list)
        visuals = std::make_unique<VisualList>(list, visualCount);
    if (visualCount == 0)
        writeLog("GetVisualInfo failed.");

    screenHeight = XDisplayHeight(display, screen);
    screenWidth = XDisplayWidth(display, screen);
}

bool DisplayConnection::close()
{
    if (!display)
        return false;
    // The visuals go while the display is still open. Nulling display below makes a second close,
    // such as the destructor's after an explicit one, return false without calling Xlib.
    visuals.reset();
    XCloseDisplay(display);
    display = nullptr;
    return true;
}

int DisplayConnection::getVisualCount() const
{
    return visuals ? visuals->size() : 0;
}

std::string DisplayConnection::getResources() const
{
    const char* resources = display ? XResourceManagerString(display) : nullptr;
    // The string belongs to Xlib, so the caller gets a copy that outlives the display.
    return resources ? resources : "";
}

int defaultScreenWidth()
{
    // Gives 0 without a connection, but the initial 800 when the default one failed to open.
    return defaultConnection ? defaultConnection->getScreenWidth() : 0;
}

int defaultScreenHeight()
{
    return defaultConnection ? defaultConnection->getScreenHeight() : 0;
}

Point queryPointer()
{
    if (!defaultConnection || !defaultConnection->getDisplay())
        return {};
    Display* display = defaultConnection->getDisplay();
    Window root = RootWindow(display, defaultConnection->getScreen());
    Window rootReturn, childReturn;
    int rootX = 0, rootY = 0, windowX, windowY;
    unsigned mask;
    // XQueryPointer returns False when the pointer is on another screen than root.
    if (!XQueryPointer(
            display, root, &rootReturn, &childReturn, &rootX, &rootY, &windowX, &windowY, &mask))
        return {};
    return { rootX, rootY };
}
