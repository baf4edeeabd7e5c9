// TextCanvas: the Xft drawing of one drawing surface. The surface makes it at
// the first text it draws in a scalable font, on the drawable it draws to (a
// window, or a pixmap of the screen's depth), and frees it with itself: the
// server's picture of a window goes when the window goes, so none is kept
// past the paint. The text is clipped as the form's paint context is, so a
// repaint of an exposed area blends no text twice outside that area.
//
// Toolkit-internal: includes Xlib.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>

class ServerFont;
struct _XftDraw;

class TextCanvas {
public:
    explicit TextCanvas(Display* display);
    ~TextCanvas();
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    // Draws the Latin-1 text in the scalable font with its baseline at
    // (x, baseline) of the drawable, in the colour 0xRRGGBB, clipped to the
    // area clip (device pixels; null for none).
    void drawText(const ServerFont& font, Drawable target, Region clip, int x, int baseline,
        const std::string& text, int64_t rgb);

private:
    // Aims the Xft drawing at the drawable and the clip, making it first.
    bool aim(Drawable target, Region clip);

    Display* display;
    _XftDraw* draw = nullptr;
    Drawable drawable = 0;
    Region clipArea = nullptr;
};
