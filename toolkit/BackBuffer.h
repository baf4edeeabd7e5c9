// BackBuffer: the server pixmap that a back-buffered form draws into
// instead of its window, and the frames it copies from there to the window.
// Everything the drawing surfaces draw lands in the pixmap and is noted as
// damage (a bounding box in device pixels); present then copies the damaged
// box to the window in one CopyArea request, so the window only ever shows
// whole frames, never a control half drawn. Pictures laid over the frame
// (moving cards, setOverlay) are composed in a second pixmap of the same
// size first: the box of the buffer, the pictures on top, then that box to
// the window. Where a picture was in the last frame counts as damage too, so
// a moved picture leaves nothing behind.
//
// A new buffer is filled with the window's background and is not valid until
// the form has painted it whole (the first Expose does); an invalid buffer
// presents nothing. Copies are made with graphics exposures off: a pixmap is
// always whole, so an exposure event would say nothing.
//
// Toolkit-internal: includes Xlib.
#pragma once

#include "toolkit/Form.h"

#include <X11/Xlib.h>

#include <vector>

class BackBuffer {
public:
    BackBuffer(Display* display, Drawable window, int width, int height, unsigned long background);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    bool isMade() const { return pixmap != 0; }
    Pixmap getPixmap() const { return pixmap; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool isValid() const { return valid; }
    void setValid() { valid = true; }
    // Fills the whole buffer with the background again and makes it invalid.
    void clear();

    // A rectangle in device pixels that was drawn into (clipped to the
    // buffer).
    void noteDrawn(int x, int y, int w, int h);
    bool isDamaged() const { return damaged; }
    // The pictures of the following frames, in device pixels, drawn in order.
    void setOverlay(std::vector<OverlayPicture> pictures);
    bool hasOverlay() const { return !overlay.empty(); }

    // Copies the damage of the buffer, with the overlay on it, to the
    // window; nothing when nothing changed or the buffer is invalid.
    // Returns true when a frame was copied.
    bool present(Drawable window);

private:
    void noteOverlay();
    void composeInto(Drawable target, int x, int y, int w, int h);

    Display* display;
    Pixmap pixmap = 0;
    // The buffer with the overlay on it, made at the first frame that has
    // one, freed when the overlay is gone.
    Pixmap frame = 0;
    GC gc = nullptr;
    int width;
    int height;
    unsigned long background;
    unsigned depth = 0;
    bool valid = false;
    bool damaged = false;
    int damageLeft = 0;
    int damageTop = 0;
    int damageRight = 0;
    int damageBottom = 0;
    std::vector<OverlayPicture> overlay;
};
