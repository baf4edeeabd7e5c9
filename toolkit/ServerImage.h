// A server image is a client-side X image laid out exactly as the server's
// true-colour visual stores pixels, made from an RGB pixel buffer by
// createServerImage and released with destroyServerImage. It is made at the
// display scale, so its width and height are device pixels: at a whole scale
// each picture pixel becomes a scale x scale block; at a fractional one the
// picture is resized by the area filter (images/AreaFilter.h), once for each
// device size it is shown at (serverImageAt). Its first plain paint copies it into a
// server pixmap that later paints copy from (XCopyArea), so a repaint sends
// no pixels; the pixmap is freed with the image. This header names
// the type without including Xlib, so that code drawing through the drawing
// surface can hold server images.
//
// The first conversion probes the server's pixel layout once, by drawing one
// pixel of a known colour into a mapped form window and reading it back;
// probedVisual then holds the byte offsets of red, green and blue in one pixel
// and the format of the read-back image. Layouts that differ from the standard
// 24-bit one are logged as warnings and used as found. A probe that cannot
// read the window back (the window is not viewable) logs one warning, keeps
// the standard layout and is tried again by the next conversion.
#pragma once

#include <cstdint>
#include <memory>

#include "images/ServerPixels.h"

class GUIElement;
struct _XImage;
struct _XDisplay;
using ServerImage = _XImage;

struct ProbedVisual {
    int ixRosso = 2;
    int ixVerde = 1;
    int ixBlu = 0;
    // Values of the probed read-back image; visualDepth 0 = not probed yet.
    int visualDepth = 0;
    int visualFormat = 2; // ZPixmap
    int visualXOffset = 0;
    int visualBitmapPad = 0;
    int visualBitsPerPixel = 0;
    int visualBitOrder = 0;
    // The channel masks and byte order of the read-back image (its visual's).
    unsigned long redMask = 0xFF0000;
    unsigned long greenMask = 0x00FF00;
    unsigned long blueMask = 0x0000FF;
    int byteOrder = 0; // LSBFirst
};

// The one probe result of the process.
extern ProbedVisual probedVisual;

// Probes the pixel layout through the element's form (or the element itself
// when it is a form); once per process.
void probeVisual(GUIElement* element);
// A server image of width x height pixels made from an RGB pixel buffer (not
// taken over), for the element's form; release it with destroyServerImage.
// Null for a null buffer (without probing) or when the element has no form on
// an open display.
ServerImage* createServerImage(
    GUIElement* element, const unsigned char* rgb, int width, int height);
// The same for a compiled-in palette image of width x height pixels: it is
// decoded, converted, and the decoded buffer freed again.
ServerImage* serverImageFromPalette(
    GUIElement* element, const unsigned char* paletteData, int width, int height);
// Releases a server image made by createServerImage, with its server pixmap;
// null is ignored.
void destroyServerImage(ServerImage* image);
struct ServerImageRelease {
    void operator()(ServerImage* image) const { destroyServerImage(image); }
};
// A server image with one owner, released with destroyServerImage.
using OwnedServerImage = std::unique_ptr<ServerImage, ServerImageRelease>;
// The server pixmap holding a copy of a server image made by
// createServerImage, made at the first call; 0 for any other image (read back
// from a window, say) or without a display.
unsigned long serverImagePixmap(GUIElement* element, ServerImage* image);
// Frees the server pixmap of an image whose pixels were changed, so the next
// paint copies the new pixels.
void dropServerImagePixmap(ServerImage* image);
// Gives image the pixels and server pixmap of replacement, which is then
// destroyed with image's old ones: whatever holds image shows the new
// picture (one made again at a new display scale). Both were made by
// createServerImage; a null one leaves the other as it is.
void replaceServerImage(ServerImage* image, ServerImage* replacement);
// Copies the image into its server pixmap now and frees its client pixels:
// for pictures that are only ever painted plainly, so their pixels live in
// the server alone. Keyed drawing of such an image paints it plainly.
void keepOnServerOnly(GUIElement* element, ServerImage* image);
// A server pixmap for the element's form window holding a copy of the image;
// the caller frees it with XFreePixmap. 0 without a form window.
unsigned long makePixmap(GUIElement* element, ServerImage* image);
// The layout conversions use: the probed one, or the standard layout (4-byte
// pixels, 32-bit pad) before a probe has succeeded. On a TrueColor visual
// whose channels are not whole bytes (15, 16, 30 bits) it packs from the
// visual's masks; otherwise it keeps the probe's byte positions.
PixelLayout pixelLayout();
// The pixel value that shows an RGB colour (0xRRGGBB) on the default visual
// of the display: built from the visual's masks when it is TrueColor, else
// the colour itself.
unsigned long serverPixelOf(_XDisplay* display, int64_t rgb);

// The logical size of a server image, for code that places images without
// Xlib; 0 for a null image.
int serverImageWidth(const ServerImage* image);
int serverImageHeight(const ServerImage* image);

// A server pixmap of a picture made by createServerImage at the device size
// the picture has with its top left corner at logical (originX, originY):
// the image's own pixmap wherever that is its size (at every whole scale);
// at a fractional scale, where the place may be a pixel larger or smaller,
// a pixmap of that size made once and kept with the image. A key colour
// (0xRRGGBB) other than -1 asks at a fractional scale for the picture resized
// for keyed drawing, so that no key pixel blends into its edge. A pixmap of 0
// for any other image.
struct SizedPicture {
    unsigned long pixmap = 0;
    int width = 0;
    int height = 0;
};
SizedPicture serverImageAt(
    GUIElement* element, ServerImage* image, int originX, int originY, int64_t keyColour = -1);
