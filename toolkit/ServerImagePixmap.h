// The server pixmaps of server images, inside the toolkit: every image made
// by createServerImage is recorded here with its display, gets its pixmap at
// the first plain paint (or from keepOnServerOnly) and loses it when it is
// destroyed. Images not recorded here (read back from a window) are always
// sent with XPutImage. The public operations are in toolkit/ServerImage.h.
//
// At a fractional scale a picture's place on the screen is one device pixel
// wider or higher at some logical positions than at others (its edges are
// converted, not its size), so the record keeps the picture's logical size
// and RGB pixels, and each other size it is shown at gets a pixmap of its
// own, made once by the area filter and kept with the picture.
#pragma once

#include "images/PixelBuffer.h"
#include "toolkit/Geometry.h"
#include "toolkit/ServerImage.h"

struct _XDisplay;

// Records an image made at the logical size; source is the picture's RGB
// pixels at that size, kept to make its other device sizes (null at a whole
// scale, where every place has the image's own size).
void registerServerImage(ServerImage* image, _XDisplay* display, Size logical, PixelBuffer source);
// The logical size an image was made for; 0 x 0 for an image not recorded.
Size serverImageLogicalSize(const ServerImage* image);
// The RGB pixels an image was made from at a fractional scale, null otherwise.
const unsigned char* serverImageSource(const ServerImage* image);
// The pixmap kept for the image at that device size (resized for keyed
// drawing with that key colour, or plainly for a key of -1), 0 when none is
// kept.
unsigned long findSizedPixmap(const ServerImage* image, int width, int height, int64_t key);
// Keeps a pixmap of the image at another device size; it is freed with the
// image. False (and nothing kept) when the image is not recorded or has as
// many sizes as it may keep.
bool keepSizedPixmap(
    const ServerImage* image, int width, int height, int64_t key, unsigned long pixmap);
// Frees the pixmap and forgets the image.
void unregisterServerImage(ServerImage* image);
// Frees the client pixels of an image made by createServerImage (a
// PixelBuffer released into it) and leaves it without them.
void releaseServerImagePixels(ServerImage* image);
