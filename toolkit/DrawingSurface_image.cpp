// Images on the drawing surface: plain, clipped and keyed putting, reading the
// window back, and BMP files.
#include "DrawingSurface.h"

#include "images/BmpFile.h"
#include "images/ServerPixels.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/Form.h"
#include "toolkit/ServerImage.h"
#include "util/Paths.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// A width or height of 0 (or below) stands for the image's own; nothing
// larger than the image is ever copied out of it. All in device pixels.
static void clampToImage(const XImage* image, int sourceX, int sourceY, int& width, int& height)
{
    if (width <= 0 || width > image->width - sourceX)
        width = image->width - sourceX;
    if (height <= 0 || height > image->height - sourceY)
        height = image->height - sourceY;
}

void DrawingSurface::putImage(int x, int y, int width, int height, ServerImage* image)
{
    putImagePart(x, y, width, height, image, 0, 0);
}

void DrawingSurface::putImagePart(
    int x, int y, int width, int height, ServerImage* image, int sourceX, int sourceY)
{
    putDevice(toDevice(x), toDevice(y), toDevice(width), toDevice(height), image, toDevice(sourceX),
        toDevice(sourceY));
}

// Pictures made by createServerImage are copied from their server pixmap;
// other images (read back from a window) are sent.
void DrawingSurface::putDevice(
    int x, int y, int width, int height, ServerImage* image, int sourceX, int sourceY)
{
    if (!gc || !image)
        return;
    clampToImage(image, sourceX, sourceY, width, height);
    if (width <= 0 || height <= 0)
        return;
    if (unsigned long pixmap = serverImagePixmap(form, image))
        XCopyArea(display(), pixmap, windowId(), gc, sourceX, sourceY, static_cast<unsigned>(width),
            static_cast<unsigned>(height), x, y);
    else if (image->data)
        XPutImage(display(), windowId(), gc, image, sourceX, sourceY, x, y,
            static_cast<unsigned>(width), static_cast<unsigned>(height));
    drawn(x, y, width, height);
}

void DrawingSurface::putImageKeyed(
    int x, int y, int width, int height, ServerImage* image, int64_t keyColour)
{
    if (!gc || !image)
        return;
    if (!image->data) {
        // Its pixels live in the server only: painted plainly.
        putImage(x, y, width, height, image);
        return;
    }
    probeVisual(form);
    x = toDevice(x);
    y = toDevice(y);
    width = toDevice(width);
    height = toDevice(height);
    clampToImage(image, 0, 0, width, height);
    if (width <= 0 || height <= 0)
        return;
    XImage* under = XGetImage(display(), windowId(), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (under) {
        mergeKeyedPixels(reinterpret_cast<unsigned char*>(image->data), image->bytes_per_line,
            reinterpret_cast<const unsigned char*>(under->data), under->bytes_per_line, width,
            height, pixelLayout(), static_cast<long>(keyColour));
        XDestroyImage(under);
    }
    // The image's pixels changed: its pixmap, if any, is stale.
    dropServerImagePixmap(image);
    XPutImage(display(), windowId(), gc, image, 0, 0, x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height));
    drawn(x, y, width, height);
}

void DrawingSurface::drawPixmapKeyed(int x, int y, int width, int height, ServerImage* image,
    int sourceX, int sourceY, int64_t keyColour)
{
    if (!gc || !image)
        return;
    sourceX = toDevice(sourceX);
    sourceY = toDevice(sourceY);
    int deviceWidth = toDevice(width), deviceHeight = toDevice(height);
    clampToImage(image, sourceX, sourceY, deviceWidth, deviceHeight);
    if (deviceWidth <= 0 || deviceHeight <= 0)
        return;
    Pixmap pixmap = makePixmap(form, image);
    if (!pixmap)
        return;
    XImage* part
        = XGetImage(display(), pixmap, sourceX, sourceY, static_cast<unsigned>(deviceWidth),
            static_cast<unsigned>(deviceHeight), AllPlanes, ZPixmap);
    if (part) {
        putImageKeyed(x, y, width, height, part, keyColour);
        XDestroyImage(part);
    }
    XFreePixmap(display(), pixmap);
}

ServerImage* DrawingSurface::getImage(int x, int y, int width, int height)
{
    if (!gc || width <= 0 || height <= 0)
        return nullptr;
    probeVisual(form);
    return XGetImage(display(), windowId(), toDevice(x), toDevice(y),
        static_cast<unsigned>(toDevice(width)), static_cast<unsigned>(toDevice(height)), AllPlanes,
        ZPixmap);
}

void DrawingSurface::copyFromDrawable(
    int x, int y, int width, int height, unsigned long drawable, int sourceX, int sourceY)
{
    if (!gc || width <= 0 || height <= 0)
        return;
    XImage* image = XGetImage(display(), drawable, toDevice(sourceX), toDevice(sourceY),
        static_cast<unsigned>(toDevice(width)), static_cast<unsigned>(toDevice(height)), AllPlanes,
        ZPixmap);
    if (!image)
        return;
    putImage(x, y, width, height, image);
    XDestroyImage(image);
}

// Reads a BMP file into a server image; null when the file is missing or
// unreadable or the depth is not 4, 8 or 24. The image has the file's own
// size whatever size the caller passes, so a wrong size can never read past
// the pixel buffer.
ServerImage* DrawingSurface::readBitmapFile(int bitsPerPixel, const std::string& path)
{
    if (!gc || !fileExists(path))
        return nullptr;
    int fileWidth = 0, fileHeight = 0;
    PixelBuffer rgb;
    if (bitsPerPixel == 4)
        rgb = readBmp4ToSource(path, &fileWidth, &fileHeight);
    else if (bitsPerPixel == 8)
        rgb = readBmp8(path, &fileWidth, &fileHeight);
    else if (bitsPerPixel == 24)
        rgb = readBmp24(path, &fileWidth, &fileHeight);
    if (!rgb)
        return nullptr;
    return createServerImage(form, rgb.get(), fileWidth, fileHeight);
}

void DrawingSurface::drawBitmapFile(
    int x, int y, int width, int height, int bitsPerPixel, const std::string& path)
{
    ServerImage* image = readBitmapFile(bitsPerPixel, path);
    putImage(x, y, width, height, image);
    destroyServerImage(image);
}

void DrawingSurface::drawBitmapFileKeyed(
    int x, int y, int width, int height, int bitsPerPixel, const std::string& path)
{
    ServerImage* image = readBitmapFile(bitsPerPixel, path);
    putImageKeyed(x, y, width, height, image, 0);
    destroyServerImage(image);
}
