/*
 * Draws text through one XftDraw, created by the first drawText that gets as far as aim and
 * redirected afterwards. aim remembers the target and clip last set and calls Xft only for what
 * changed. The canvas must go before its display is closed, because the destructor still uses that
 * connection.
 */
#include "TextCanvas.h"

#include "ServerFont.h"

#include <X11/Xft/Xft.h>

TextCanvas::TextCanvas(Display* display)
    : display(display)
{
}

TextCanvas::~TextCanvas()
{
    if (draw)
        XftDrawDestroy(draw);
}

bool TextCanvas::aim(Drawable target, Region clip)
{
    if (!draw) {
        const int screen = DefaultScreen(display);
        draw = XftDrawCreate(
            display, target, DefaultVisual(display, screen), DefaultColormap(display, screen));
        if (!draw)
            return false;
        drawable = target;
        // A new XftDraw has no clip; recording null makes the comparison below apply a non-null
        // one.
        clipArea = nullptr;
    } else if (target != drawable) {
        XftDrawChange(draw, target);
        drawable = target;
    }
    if (clip != clipArea) {
        XftDrawSetClip(draw, clip);
        clipArea = clip;
    }
    return true;
}

void TextCanvas::drawText(const ServerFont& font, Drawable target, Region clip, int x, int baseline,
    const std::string& text, int64_t rgb)
{
    if (!font.isScalable() || text.empty() || !aim(target, clip))
        return;
    const int screen = DefaultScreen(display);
    XRenderColor wanted {};
    // Multiplying by 0x101 repeats the byte, spreading 0-255 over Xrender's 0-65535: 0x80 becomes
    // 0x8080 and 0xFF becomes 0xFFFF.
    wanted.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
    wanted.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
    wanted.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
    wanted.alpha = 0xFFFF;
    XftColor colour {};
    Visual* visual = DefaultVisual(display, screen);
    Colormap colormap = DefaultColormap(display, screen);
    // On a true-colour visual (which the program requires) this makes no
    // request and frees nothing.
    if (!XftColorAllocValue(display, visual, colormap, &wanted, &colour))
        return;
    XftDrawString8(draw, &colour, font.scalable(), x, baseline,
        reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()));
    XftColorFree(display, visual, colormap, &colour);
}
