// TableDriver: plays on the game's windows the way a person would, through
// the X server: pointer clicks and key strokes with the XTEST extension, the
// window manager's close request, and pixels read back with XGetImage.
// Windows are found by their titles, so the driver needs nothing from the
// program but what it shows.
#pragma once

#include <X11/Xlib.h>
#include <cstdint>
#include <string>

class TableDriver {
public:
    // Opens the display named by DISPLAY; isOpen says whether that worked
    // and XTEST is there.
    TableDriver();
    ~TableDriver();
    bool isOpen() const { return display != nullptr; }

    // The viewable window whose title starts with prefix, or 0. The window
    // manager's frames are searched through, so the client window is found.
    Window findWindow(const std::string& prefix);
    // Waits up to timeoutMs for such a window to appear (or, with appear
    // false, to be gone); returns the window found (or 0 once it is gone).
    Window waitForWindow(const std::string& prefix, bool appear, int timeoutMs);

    // A press and release of button 1 at (x, y) of the window.
    void click(Window window, int x, int y);
    // A press and release of the key of keysym, with the focus on window.
    void pressKey(Window window, unsigned long keysym);
    // Asks the window manager to close the window (_NET_CLOSE_WINDOW), which
    // then sends the program its close request.
    void closeByWindowManager(Window window);

    // Covers the window with a window of our own and takes it away again, so
    // the server sends Expose and the program must repaint.
    void coverAndUncover(Window window);
    // The window's pixels, read at once; pixel() reads from the last grab.
    bool grab(Window window, int width, int height);
    uint32_t pixel(int x, int y) const;
    // A hash of a rectangle of the last grab.
    uint64_t regionHash(int x, int y, int width, int height) const;

private:
    Window searchTree(Window parent, const std::string& prefix);
    bool titleStartsWith(Window window, const std::string& prefix);
    void moveAndClick(int rootX, int rootY);

    Display* display = nullptr;
    XImage* image = nullptr;
};

// Sleeps for the given number of milliseconds.
void sleepMs(int milliseconds);
// Milliseconds of a monotonic clock.
int64_t nowMs();
