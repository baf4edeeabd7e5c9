// The pixel-layout probe, conversion of RGB pixel buffers into the server's
// layout, release, and pixmaps. The byte arithmetic lives in
// images/ServerPixels.cpp; this file makes the X calls.
#include "toolkit/ServerImage.h"

#include "images/AreaFilter.h"
#include "images/PaletteImage.h"
#include "images/PixelReplication.h"
#include "toolkit/Application.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/Form.h"
#include "toolkit/ServerImagePixmap.h"
#include "toolkit/VisualList.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

ProbedVisual probedVisual;

static const unsigned long probeColour = 0xCF3B76;

static Display* displayOf(Form* form)
{
    DisplayConnection* connection = form ? form->getDisplay() : nullptr;
    return connection ? connection->getDisplay() : nullptr;
}

static bool isViewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(display, window, &attributes)
        && attributes.map_state == IsViewable;
}

static void writeLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        writeLog(line);
}

// The window's top left point that lies on the screen, in logical pixels:
// XGetImage refuses (BadMatch) a pixel of a window outside the screen, and a
// window on a screen smaller than itself may begin left of it or above it.
static Point firstPointOnScreen(Display* display, Window window)
{
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    // The first logical pixel whose block begins at device pixel -root or
    // beyond.
    return { rootX < 0 ? toLogical(-rootX - 1) + 1 : 0, rootY < 0 ? toLogical(-rootY - 1) + 1 : 0 };
}

// Reads back the probe pixel; null when the window cannot be read.
static XImage* readProbePixel(Form* form)
{
    Display* display = displayOf(form);
    if (!display || !isViewable(display, form->getDrawingWindow()))
        return nullptr;
    DrawingSurface surface(form);
    if (!surface.isReady())
        return nullptr;
    // A back-buffered form draws the probe into its buffer, read back there.
    const Window window = form->getPaintTarget();
    const Point at = window == form->getDrawingWindow() ? firstPointOnScreen(display, window)
                                                        : Point { 0, 0 };
    const int deviceX = toDevice(at.x), deviceY = toDevice(at.y);
    const int wide = toDeviceSpan(at.x, 1), high = toDeviceSpan(at.y, 1);
    // What the probe covers is put back afterwards, so no dot of the probe
    // colour stays on the window.
    XImage* covered = XGetImage(display, window, deviceX, deviceY, static_cast<unsigned>(wide),
        static_cast<unsigned>(high), AllPlanes, ZPixmap);
    surface.drawPoint(at.x, at.y, static_cast<int64_t>(probeColour));
    XImage* probe = XGetImage(display, window, deviceX, deviceY, 1, 1, AllPlanes, ZPixmap);
    if (covered) {
        XPutImage(display, window, DefaultGC(display, DefaultScreen(display)), covered, 0, 0,
            deviceX, deviceY, static_cast<unsigned>(wide), static_cast<unsigned>(high));
        XDestroyImage(covered);
    }
    return probe;
}

static void recordFormat(const XImage* image)
{
    probedVisual.visualFormat = image->format;
    probedVisual.visualXOffset = image->xoffset;
    probedVisual.visualBitmapPad = image->bitmap_pad;
    probedVisual.visualBitsPerPixel = image->bits_per_pixel;
    probedVisual.visualDepth = image->depth;
    probedVisual.visualBitOrder = image->bitmap_bit_order;
    probedVisual.redMask = image->red_mask;
    probedVisual.greenMask = image->green_mask;
    probedVisual.blueMask = image->blue_mask;
    probedVisual.byteOrder = image->byte_order;
}

static ProbedFormat probedFormatOf(const XImage* image)
{
    ProbedFormat probed;
    probed.format = image->format;
    probed.xOffset = image->xoffset;
    probed.bitmapPad = image->bitmap_pad;
    probed.bitmapUnit = image->bitmap_unit;
    probed.depth = image->depth;
    probed.bitsPerPixel = image->bits_per_pixel;
    probed.bitmapBitOrder = image->bitmap_bit_order;
    probed.byteOrder = image->byte_order;
    return probed;
}

void probeVisual(GUIElement* element)
{
    Form* form = formHolding(element);
    if (probedVisual.visualDepth != 0)
        return;
    XImage* image = readProbePixel(form);
    if (!image) {
        static bool warned = false;
        if (!warned)
            writeLog("WARNING pixel-layout probe failed: the window cannot be read back; "
                     "assuming red at byte 2, green at byte 1, blue at byte 0");
        warned = true;
        return;
    }
    recordFormat(image);
    writeLines(formatWarnings(probedFormatOf(image)));
    PixelLayout layout = pixelLayout();
    bool allFound = findChannels(
        reinterpret_cast<const unsigned char*>(image->data), image->bits_per_pixel / 8, layout);
    probedVisual.ixRosso = layout.red;
    probedVisual.ixVerde = layout.green;
    probedVisual.ixBlu = layout.blue;
    writeLines(channelWarnings(layout, allFound));
    XDestroyImage(image);
}

PixelLayout pixelLayout()
{
    PixelLayout layout;
    if (probedVisual.visualDepth != 0) {
        layout.bytesPerPixel = probedVisual.visualBitsPerPixel / 8;
        layout.padBytes = probedVisual.visualBitmapPad / 8;
    }
    layout.red = probedVisual.ixRosso;
    layout.green = probedVisual.ixVerde;
    layout.blue = probedVisual.ixBlu;
    layout.redMask = probedVisual.redMask;
    layout.greenMask = probedVisual.greenMask;
    layout.blueMask = probedVisual.blueMask;
    layout.mostSignificantFirst = probedVisual.byteOrder == MSBFirst;
    bool haveMasks = layout.redMask && layout.greenMask && layout.blueMask;
    layout.packByMasks = probedVisual.visualDepth != 0 && haveMasks
        && !masksAreWholeBytes(
            layout.bytesPerPixel, layout.redMask, layout.greenMask, layout.blueMask);
    return layout;
}

unsigned long serverPixelOf(Display* display, int64_t rgb)
{
    if (!display || rgb < 0)
        return static_cast<unsigned long>(rgb);
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (!visual || visual->c_class != TrueColor)
        return static_cast<unsigned long>(rgb);
    return pixelFromMasks(
        static_cast<long>(rgb & 0xFFFFFF), visual->red_mask, visual->green_mask, visual->blue_mask);
}

static Visual* imageVisual(Form* form, Display* display)
{
    DisplayConnection* connection = form->getDisplay();
    if (connection->getVisualCount() > 0)
        return (*connection->getVisuals())[0].visual;
    return DefaultVisual(display, DefaultScreen(display));
}

// The picture's pixels in the server's layout at a device size. At a whole
// multiple of its size it is packed at its own size and then enlarged, so
// each of its pixels is converted once (the blocks of pixel replication);
// at any other size it is resized by the area filter first and then packed.
static PixelBuffer devicePixels(const unsigned char* rgb, int width, int height, int deviceWidth,
    int deviceHeight, const PixelLayout& layout, int64_t keyColour)
{
    const int factor = deviceWidth / width;
    if (deviceWidth == factor * width && deviceHeight == factor * height && factor >= 1) {
        PixelBuffer pixels = packServerPixels(rgb, width, height, layout);
        if (factor == 1 || !pixels)
            return pixels;
        return replicatePixels(pixels.get(), width, height, layout.bytesPerPixel,
            paddedLineBytes(width, layout), factor, paddedLineBytes(deviceWidth, layout));
    }
    PixelBuffer resized = keyColour >= 0
        ? areaFilterKeyed(rgb, width, height, deviceWidth, deviceHeight,
            static_cast<uint32_t>(keyColour & 0xFFFFFF))
        : areaFilter(rgb, width, height, deviceWidth, deviceHeight);
    if (!resized)
        return nullptr;
    return packServerPixels(resized.get(), deviceWidth, deviceHeight, layout);
}

// A server image of the picture at a device size, not yet recorded.
static XImage* deviceImage(Form* form, Display* display, const unsigned char* rgb, int logicalWidth,
    int logicalHeight, int width, int height, int64_t keyColour = -1)
{
    PixelLayout layout = pixelLayout();
    PixelBuffer pixels
        = devicePixels(rgb, logicalWidth, logicalHeight, width, height, layout, keyColour);
    if (!pixels)
        return nullptr;
    int lineBytes = width * layout.bytesPerPixel;
    int paddedLine = paddedLineBytes(width, layout);
    if (paddedLine != lineBytes)
        writeLog("WARNING img width: " + intToString(width)
            + " - bytes_per_line_Pad != bytes_per_line: " + intToString(paddedLine) + " "
            + intToString(lineBytes));
    bool probed = probedVisual.visualDepth != 0;
    XImage* image = XCreateImage(display, imageVisual(form, display),
        probed ? probedVisual.visualDepth : DefaultDepth(display, DefaultScreen(display)),
        probed ? probedVisual.visualFormat : ZPixmap, probed ? probedVisual.visualXOffset : 0,
        reinterpret_cast<char*>(pixels.get()), width, height, layout.padBytes * 8, paddedLine);
    if (!image)
        return nullptr;
    // The image owns its pixels from here; releaseServerImagePixels frees them.
    pixels.release();
    return image;
}

ServerImage* createServerImage(GUIElement* element, const unsigned char* rgb, int width, int height)
{
    Form* form = formHolding(element);
    Display* display = displayOf(form);
    if (!rgb || !display || width <= 0 || height <= 0)
        return nullptr;
    probeVisual(form);
    // The image has the size of a picture whose top left corner lies on a
    // device pixel's edge; at a fractional scale the RGB pixels are kept for
    // the places where the picture is a pixel larger or smaller.
    XImage* image
        = deviceImage(form, display, rgb, width, height, std::max(1, toDevice(width)),
            std::max(1, toDevice(height)));
    if (!image)
        return nullptr;
    PixelBuffer source;
    if (!displayScale().isWhole()) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
        source = newPixelBuffer(bytes);
        std::copy(rgb, rgb + bytes, source.get());
    }
    registerServerImage(image, display, { width, height }, std::move(source));
    return image;
}

SizedPicture serverImageAt(
    GUIElement* element, ServerImage* image, int originX, int originY, int64_t keyColour)
{
    const Size logical = serverImageLogicalSize(image);
    if (logical.width <= 0 || logical.height <= 0)
        return {};
    const SizedPicture own { serverImagePixmap(element, image), image->width, image->height };
    const int width = toDeviceSpan(originX, logical.width);
    const int height = toDeviceSpan(originY, logical.height);
    const unsigned char* source = serverImageSource(image);
    const bool keyed = keyColour >= 0 && source;
    if ((width == own.width && height == own.height && !keyed) || !source || width < 1
        || height < 1)
        return own;
    const int64_t key = keyed ? keyColour : -1;
    if (unsigned long kept = findSizedPixmap(image, width, height, key))
        return { kept, width, height };
    Form* form = formHolding(element);
    Display* display = displayOf(form);
    if (!display)
        return own;
    XImage* sized
        = deviceImage(form, display, source, logical.width, logical.height, width, height, key);
    unsigned long pixmap = sized ? makePixmap(form, sized) : 0;
    destroyServerImage(sized);
    if (!pixmap)
        return own;
    if (!keepSizedPixmap(image, width, height, key, pixmap)) {
        XFreePixmap(display, pixmap);
        return own;
    }
    return { pixmap, width, height };
}

ServerImage* serverImageFromPalette(
    GUIElement* element, const unsigned char* paletteData, int width, int height)
{
    PixelBuffer rgb = decodePaletteImage(width, height, paletteData);
    return createServerImage(element, rgb.get(), width, height);
}

void destroyServerImage(ServerImage* image)
{
    if (!image)
        return;
    unregisterServerImage(image);
    releaseServerImagePixels(image);
    XFree(image);
}

unsigned long makePixmap(GUIElement* element, ServerImage* image)
{
    Form* form = formHolding(element);
    Display* display = displayOf(form);
    if (!display || !image || form->getWindow() == 0)
        return 0;
    Pixmap pixmap
        = XCreatePixmap(display, form->getWindow(), image->width, image->height, image->depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    if (!gc) {
        writeLog("Errore XCreateGC");
        return pixmap;
    }
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, image->width, image->height);
    XFreeGC(display, gc);
    return pixmap;
}

int serverImageWidth(const ServerImage* image)
{
    const Size logical = serverImageLogicalSize(image);
    return logical.width > 0 ? logical.width : image ? toLogicalRounded(image->width) : 0;
}

int serverImageHeight(const ServerImage* image)
{
    const Size logical = serverImageLogicalSize(image);
    return logical.height > 0 ? logical.height : image ? toLogicalRounded(image->height) : 0;
}
