// gtest comes before Xlib, whose None and Bool macros clash with gtest names.
#include <gtest/gtest.h>

#include "XTestSupport.h"

#include <X11/Xutil.h>
#include <cstdlib>

bool requireXServer()
{
    const char* name = std::getenv("DISPLAY");
    // A separate connection, closed again at once, so the test opens its own.
    Display* probe = XOpenDisplay(nullptr);
    if (!probe) {
        ADD_FAILURE() << "This test needs an X server, but none answers at DISPLAY="
                      << (name ? name : "(unset)")
                      << ". Run the tests through ./test.sh, which starts a private Xvfb.";
        return false;
    }
    XCloseDisplay(probe);
    return true;
}

static int errorCount = 0;

static int countError(Display*, XErrorEvent*)
{
    ++errorCount;
    return 0;
}

void installCountingErrorHandler()
{
    // Errors arrive asynchronously, so a test needs an XSync on its connection before
    // xErrorCount() is complete.
    XSetErrorHandler(countError);
}

int xErrorCount()
{
    return errorCount;
}

void resetXErrorCount()
{
    errorCount = 0;
}

uint32_t readPixel(Display* display, Window window, int x, int y)
{
    // The image is one pixel in size, so the pixel asked for lies at (0, 0) in it. A failed read
    // returns 0xFFFFFFFF, which no masked colour can equal.
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFFu;
    uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}
