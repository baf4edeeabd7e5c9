// Images on the drawing surface: plain, clipped and keyed putting, reading the
// window back, and BMP files.
#include "DrawingSurface.h"

#include "images/BmpFile.h"
#include "images/ServerPixels.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/Form.h"
#include "toolkit/ServerImage.h"
#include "toolkit/ServerImagePixmap.h"
#include "util/Paths.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// A width or height of 0 (or below) stands for the picture's own; nothing
// larger than the picture is ever copied out of it. All in device pixels.
static void clampToSize(
    int pictureWidth, int pictureHeight, int sourceX, int sourceY, int& width, int& height)
{
    if (width <= 0 || width > pictureWidth - sourceX)
        width = pictureWidth - sourceX;
    if (height <= 0 || height > pictureHeight - sourceY)
        height = pictureHeight - sourceY;
}

static void clampToImage(const XImage* image, int sourceX, int sourceY, int& width, int& height)
{
    clampToSize(image->width, image->height, sourceX, sourceY, width, height);
}

// A logical length from x in device pixels; 0 (the picture's own) stays 0.
static int deviceLength(int from, int length)
{
    return length > 0 ? toDeviceSpan(from, length) : 0;
}

void DrawingSurface::putImage(int x, int y, int width, int height, ServerImage* image)
{
    putImagePart(x, y, width, height, image, 0, 0);
}

// The part is cut out of the picture at the size the picture has where its
// top left corner lies, (x - sourceX, y - sourceY), so a picture painted in
// parts shows the same pixels as one painted whole.
void DrawingSurface::putImagePart(
    int x, int y, int width, int height, ServerImage* image, int sourceX, int sourceY)
{
    if (!gc || !image)
        return;
    const int originX = x - sourceX, originY = y - sourceY;
    putDevice(toDevice(x), toDevice(y), deviceLength(x, width), deviceLength(y, height), image,
        toDevice(x) - toDevice(originX), toDevice(y) - toDevice(originY),
        serverImageAt(form, image, originX, originY));
}

// Pictures made by createServerImage are copied from their server pixmap (of
// the size their place has); other images (read back from a window) are
// sent.
void DrawingSurface::putDevice(int x, int y, int width, int height, ServerImage* image,
    int sourceX, int sourceY, const SizedPicture& picture)
{
    if (picture.pixmap) {
        clampToSize(picture.width, picture.height, sourceX, sourceY, width, height);
        if (width > 0 && height > 0)
            XCopyArea(display(), picture.pixmap, windowId(), gc, sourceX, sourceY,
                static_cast<unsigned>(width), static_cast<unsigned>(height), x, y);
        drawn(x, y, width, height);
        return;
    }
    clampToImage(image, sourceX, sourceY, width, height);
    if (width > 0 && height > 0 && image->data)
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
    // At a fractional scale the picture resized for keyed drawing at the size
    // of this place is merged instead, and the image stays as it is.
    XImage* sized = nullptr;
    const SizedPicture picture = displayScale().isWhole() || !serverImageSource(image)
        ? SizedPicture()
        : serverImageAt(form, image, x, y, keyColour);
    if (picture.pixmap)
        sized = XGetImage(display(), picture.pixmap, 0, 0, static_cast<unsigned>(picture.width),
            static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
    XImage* merged = sized ? sized : image;
    width = deviceLength(x, width);
    height = deviceLength(y, height);
    x = toDevice(x);
    y = toDevice(y);
    clampToImage(merged, 0, 0, width, height);
    if (width > 0 && height > 0) {
        XImage* under = XGetImage(display(), windowId(), x, y, static_cast<unsigned>(width),
            static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (under) {
            mergeKeyedPixels(reinterpret_cast<unsigned char*>(merged->data),
                merged->bytes_per_line, reinterpret_cast<const unsigned char*>(under->data),
                under->bytes_per_line, width, height, pixelLayout(), static_cast<long>(keyColour));
            XDestroyImage(under);
        }
        // The image's pixels changed: its pixmap, if any, is stale.
        if (!sized)
            dropServerImagePixmap(image);
        XPutImage(display(), windowId(), gc, merged, 0, 0, x, y, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
        drawn(x, y, width, height);
    }
    if (sized)
        XDestroyImage(sized);
}

void DrawingSurface::drawPixmapKeyed(int x, int y, int width, int height, ServerImage* image,
    int sourceX, int sourceY, int64_t keyColour)
{
    if (!gc || !image)
        return;
    const int originX = x - sourceX, originY = y - sourceY;
    const int deviceSourceX = toDevice(x) - toDevice(originX);
    const int deviceSourceY = toDevice(y) - toDevice(originY);
    // At a fractional scale the picture resized for keyed drawing at the
    // size of its place; else a pixmap of the image's own pixels, as always.
    const bool ownCopy = displayScale().isWhole() || !serverImageSource(image);
    SizedPicture picture
        = ownCopy ? SizedPicture() : serverImageAt(form, image, originX, originY, keyColour);
    if (ownCopy)
        picture = { makePixmap(form, image), image->width, image->height };
    int deviceWidth = deviceLength(x, width), deviceHeight = deviceLength(y, height);
    clampToSize(picture.width, picture.height, deviceSourceX, deviceSourceY, deviceWidth,
        deviceHeight);
    if (picture.pixmap && deviceWidth > 0 && deviceHeight > 0) {
        XImage* part = XGetImage(display(), picture.pixmap, deviceSourceX, deviceSourceY,
            static_cast<unsigned>(deviceWidth), static_cast<unsigned>(deviceHeight), AllPlanes,
            ZPixmap);
        if (part) {
            putImageKeyed(x, y, width, height, part, keyColour);
            XDestroyImage(part);
        }
    }
    if (ownCopy && picture.pixmap)
        XFreePixmap(display(), picture.pixmap);
}

ServerImage* DrawingSurface::getImage(int x, int y, int width, int height)
{
    if (!gc || width <= 0 || height <= 0)
        return nullptr;
    probeVisual(form);
    return XGetImage(display(), windowId(), toDevice(x), toDevice(y),
        static_cast<unsigned>(toDeviceSpan(x, width)), static_cast<unsigned>(toDeviceSpan(y, height)),
        AllPlanes, ZPixmap);
}

void DrawingSurface::copyFromDrawable(
    int x, int y, int width, int height, unsigned long drawable, int sourceX, int sourceY)
{
    if (!gc || width <= 0 || height <= 0)
        return;
    XImage* image = XGetImage(display(), drawable, toDevice(sourceX), toDevice(sourceY),
        static_cast<unsigned>(toDeviceSpan(sourceX, width)),
        static_cast<unsigned>(toDeviceSpan(sourceY, height)), AllPlanes, ZPixmap);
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
