/*
 * Gathers drawing in a server pixmap and copies the changed part to a window on request. The
 * constructor makes the pixmap and its graphics context, noteDrawn and setOverlay grow one
 * bounding box of damage, and present uses up that box. The whole buffer has to be painted and
 * marked valid before the first present, and again after a clear.
 */
#include "BackBuffer.h"

#include <algorithm>

BackBuffer::BackBuffer(
    Display* onDisplay, Drawable window, int bufferWidth, int bufferHeight, unsigned long backPixel)
    : display(onDisplay)
    , width(bufferWidth)
    , height(bufferHeight)
    , background(backPixel)
{
    // On an early return pixmap and gc stay 0, so isMade reports false and both clear and present
    // do nothing.
    if (!display || !window || width <= 0 || height <= 0)
        return;
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    // XCopyArea needs the same depth on both sides, so the pixmap takes the depth of the window.
    depth = static_cast<unsigned>(attributes.depth);
    pixmap = XCreatePixmap(
        display, window, static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
    XGCValues values {};
    values.graphics_exposures = False;
    gc = XCreateGC(display, pixmap, GCGraphicsExposures, &values);
    clear();
}

BackBuffer::~BackBuffer()
{
    if (!display)
        return;
    if (frame)
        XFreePixmap(display, frame);
    if (gc)
        XFreeGC(display, gc);
    if (pixmap)
        XFreePixmap(display, pixmap);
}

void BackBuffer::clear()
{
    valid = false;
    damaged = false;
    if (!pixmap)
        return;
    XSetForeground(display, gc, background);
    XFillRectangle(
        display, pixmap, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void BackBuffer::noteDrawn(int x, int y, int w, int h)
{
    // With a buffer 100 wide, x = -5 and w = 20 give left 0 and right 15; a rectangle wholly
    // outside ends with right <= left and adds nothing.
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(width, x + w), bottom = std::min(height, y + h);
    if (right <= left || bottom <= top)
        return;
    // The first rectangle after a frame replaces the old box; merging would drag in bounds that
    // were already presented.
    if (!damaged) {
        damageLeft = left;
        damageTop = top;
        damageRight = right;
        damageBottom = bottom;
        damaged = true;
        return;
    }
    damageLeft = std::min(damageLeft, left);
    damageTop = std::min(damageTop, top);
    damageRight = std::max(damageRight, right);
    damageBottom = std::max(damageBottom, bottom);
}

void BackBuffer::noteOverlay()
{
    for (const OverlayPicture& picture : overlay)
        noteDrawn(picture.x, picture.y, picture.width, picture.height);
}

// The pictures of the last frame and those of the next are both damage: the
// first must go, the second must come.
void BackBuffer::setOverlay(std::vector<OverlayPicture> pictures)
{
    noteOverlay();
    overlay = std::move(pictures);
    noteOverlay();
}

void BackBuffer::composeInto(Drawable target, int x, int y, int w, int h)
{
    // Pictures are copied whole, so the clip rectangle set by present is what keeps them inside
    // the box.
    XCopyArea(display, pixmap, target, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
        x, y);
    for (const OverlayPicture& picture : overlay)
        if (picture.pixmap)
            XCopyArea(display, picture.pixmap, target, gc, 0, 0,
                static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height),
                picture.x, picture.y);
}

bool BackBuffer::present(Drawable window)
{
    if (!pixmap || !valid || !damaged)
        return false;
    const int x = damageLeft, y = damageTop;
    const int w = damageRight - damageLeft, h = damageBottom - damageTop;
    damaged = false;
    if (overlay.empty()) {
        if (frame) {
            XFreePixmap(display, frame);
            frame = 0;
        }
        XCopyArea(display, pixmap, window, gc, x, y, static_cast<unsigned>(w),
            static_cast<unsigned>(h), x, y);
        return true;
    }
    if (!frame)
        frame = XCreatePixmap(
            display, pixmap, static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
    XRectangle box { static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
        static_cast<unsigned short>(h) };
    XSetClipRectangles(display, gc, 0, 0, &box, 1, Unsorted);
    composeInto(frame, x, y, w, h);
    // The same gc serves clear and the next copies, which would stay cut to this box if the clip
    // remained.
    XSetClipMask(display, gc, None);
    XCopyArea(
        display, frame, window, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), x, y);
    return true;
}
