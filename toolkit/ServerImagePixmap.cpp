/*
 * Keeps one record per registered image, holding its display, the pixmap uploaded on demand and
 * the pixmaps made by callers for other sizes. serverImagePixmap uploads when the record has no
 * pixmap and otherwise returns the one it has; findSizedPixmap and keepSizedPixmap are the lookup
 * and the store around resizing that the caller does. Records are keyed by the image's address, so
 * an image must be unregistered before its memory is freed, or a later image at that address would
 * inherit its pixmaps.
 */
#include "toolkit/ServerImagePixmap.h"

#include "util/DiagnosticLog.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A picture's edges fall on either of two device pixels at a fractional
// scale, so it has at most four sizes, each plain or keyed; a few more are
// room for the odd case.
constexpr size_t mostSizes = 12;

struct SizedPixmap {
    int width = 0;
    int height = 0;
    int64_t key = -1;
    Pixmap pixmap = 0;
};

// Owns its pixmaps but has no destructor, so erasing a record without freePixmap and
// freeSizedPixmaps would leave them on the server.
struct Record {
    Display* display = nullptr;
    Pixmap pixmap = 0;
    Size logical;
    PixelBuffer source;
    std::vector<SizedPixmap> sizes;
};

std::unordered_map<const XImage*, Record>& records()
{
    static std::unordered_map<const XImage*, Record> all;
    return all;
}

void freePixmap(Record& record)
{
    if (record.pixmap && record.display)
        XFreePixmap(record.display, record.pixmap);
    // Zero marks the pixmap as not made, so a second call frees nothing and serverImagePixmap can
    // upload again.
    record.pixmap = 0;
}

void freeSizedPixmaps(Record& record)
{
    for (const SizedPixmap& sized : record.sizes)
        if (record.display)
            XFreePixmap(record.display, sized.pixmap);
    record.sizes.clear();
}

const Record* recordOf(const ServerImage* image)
{
    auto found = image ? records().find(image) : records().end();
    return found == records().end() ? nullptr : &found->second;
}

// The pixmap is made on the root window, so it can be copied into any form's
// window on the screen (the table's and the dialogs').
Pixmap uploadImage(Display* display, XImage* image)
{
    // After keepOnServerOnly there are no client pixels to send, so a pixmap dropped then cannot
    // be made again.
    if (!image->data)
        return 0;
    Window root = RootWindow(display, DefaultScreen(display));
    Pixmap pixmap = XCreatePixmap(display, root, static_cast<unsigned>(image->width),
        static_cast<unsigned>(image->height), static_cast<unsigned>(image->depth));
    // A GC only fits drawables of the depth it was made for, hence the pixmap here and not the
    // root window.
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    if (!gc) {
        writeLog("Errore XCreateGC");
        XFreePixmap(display, pixmap);
        return 0;
    }
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
        static_cast<unsigned>(image->height));
    XFreeGC(display, gc);
    return pixmap;
}

} // namespace

void registerServerImage(ServerImage* image, Display* display, Size logical, PixelBuffer source)
{
    if (!image)
        return;
    Record& record = records()[image];
    record.display = display;
    record.logical = logical;
    record.source = std::move(source);
}

void unregisterServerImage(ServerImage* image)
{
    auto found = records().find(image);
    if (found == records().end())
        return;
    freePixmap(found->second);
    freeSizedPixmaps(found->second);
    records().erase(found);
}

Size serverImageLogicalSize(const ServerImage* image)
{
    const Record* record = recordOf(image);
    return record ? record->logical : Size {};
}

const unsigned char* serverImageSource(const ServerImage* image)
{
    const Record* record = recordOf(image);
    return record ? record->source.get() : nullptr;
}

// All three values must match: a plain 41 x 20 pixmap (key -1) does not answer a request for a
// keyed one of 41 x 20.
unsigned long findSizedPixmap(const ServerImage* image, int width, int height, int64_t key)
{
    if (const Record* record = recordOf(image))
        for (const SizedPixmap& sized : record->sizes)
            if (sized.width == width && sized.height == height && sized.key == key)
                return sized.pixmap;
    return 0;
}

// Ownership of the pixmap passes to the record only on true; on false it is still the caller's to
// free.
bool keepSizedPixmap(
    const ServerImage* image, int width, int height, int64_t key, unsigned long pixmap)
{
    auto found = image ? records().find(image) : records().end();
    if (found == records().end() || found->second.sizes.size() >= mostSizes)
        return false;
    found->second.sizes.push_back({ width, height, key, pixmap });
    return true;
}

unsigned long serverImagePixmap(GUIElement*, ServerImage* image)
{
    auto found = image ? records().find(image) : records().end();
    if (found == records().end() || !found->second.display)
        return 0;
    Record& record = found->second;
    if (!record.pixmap)
        record.pixmap = uploadImage(record.display, image);
    return record.pixmap;
}

void dropServerImagePixmap(ServerImage* image)
{
    auto found = records().find(image);
    if (found != records().end())
        freePixmap(found->second);
}

void replaceServerImage(ServerImage* image, ServerImage* replacement)
{
    if (!image || !replacement || image == replacement)
        return;
    // Swapping the contents keeps the address that holders of image use, and leaves the old pixels
    // in replacement to be destroyed.
    std::swap(*image, *replacement);
    // The records must follow the pixels, or destroying replacement would free the new picture's
    // pixmaps. Both references stay valid even if a lookup inserts a record.
    std::swap(records()[image], records()[replacement]);
    destroyServerImage(replacement);
}

void keepOnServerOnly(GUIElement* element, ServerImage* image)
{
    // The upload comes first because it reads the client pixels; without a pixmap they are kept.
    if (!image || !serverImagePixmap(element, image))
        return;
    releaseServerImagePixels(image);
}

// The pixels came from a PixelBuffer released into the image, so they go
// back into one to be freed; Xlib must not free them.
void releaseServerImagePixels(ServerImage* image)
{
    PixelBuffer pixels(reinterpret_cast<unsigned char*>(image->data));
    image->data = nullptr;
}
