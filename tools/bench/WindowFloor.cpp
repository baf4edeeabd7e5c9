// window_floor: the least an X program with a window of a given size can do:
// it maps one window with the table's green as its background and draws
// nothing, so the server alone paints it, once when it is mapped and again
// on every Expose. Measured by paint_probe beside the game at each display
// scale's table size, it is the floor under the game's first paint and full
// repaint on the X server it runs on. Runs until it is killed.
//
//   window_floor WIDTH HEIGHT
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width < 1 || height < 1) {
        std::fprintf(stderr, "usage: window_floor WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_floor: no X display\n");
        return 1;
    }
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0x077F00;
    attributes.event_mask = ExposureMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0,
        static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, window, "window_floor");
    XMapWindow(display, window);
    // The Expose events are read and dropped: the background is the picture.
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
