// The server pixmaps of server images, inside the toolkit: every image made
// by createServerImage is recorded here with its display, gets its pixmap at
// the first plain paint (or from keepOnServerOnly) and loses it when it is
// destroyed. Images not recorded here (read back from a window) are always
// sent with XPutImage. The public operations are in toolkit/ServerImage.h.
#pragma once

#include "toolkit/ServerImage.h"

struct _XDisplay;

void registerServerImage(ServerImage* image, _XDisplay* display);
// Frees the pixmap and forgets the image.
void unregisterServerImage(ServerImage* image);
// Frees the client pixels of an image made by createServerImage (a
// PixelBuffer released into it) and leaves it without them.
void releaseServerImagePixels(ServerImage* image);
