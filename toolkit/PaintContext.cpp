/*
 * Narrows one graphics context to a region and back, and remembers that region so a rectangle can
 * be tested against it before drawing.
 */
#include "PaintContext.h"

PaintContext::PaintContext(Display* onDisplay, GC context)
    : display(onDisplay)
    , gc(context)
{
}

PaintContext::~PaintContext()
{
    XFreeGC(display, gc);
}

void PaintContext::clipTo(Region area)
{
    clip = area;
    XSetRegion(display, gc, area);
}

void PaintContext::unclip()
{
    if (!clip)
        return;
    clip = nullptr;
    XSetClipMask(display, gc, None);
}

bool PaintContext::touches(int x, int y, int width, int height) const
{
    if (!clip)
        return true;
    if (width <= 0 || height <= 0)
        return false;
    // A rectangle that lies only partly in the area counts as touched.
    return XRectInRegion(clip, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height))
        != RectangleOut;
}
