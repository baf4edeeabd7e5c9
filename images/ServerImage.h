// A server image is a client-side X image laid out exactly as the server's
// true-colour visual stores pixels, made from an RGB pixel buffer by
// MyImage::createServerImage and released with MyImage::destroyServerImage.
// This header only names the type, so that code drawing through the drawing
// surface can hold server images without including Xlib.
#pragma once

struct _XImage;
using ServerImage = _XImage;

// The size of a server image in pixels, for code that places images without
// Xlib; 0 for a null image.
int serverImageWidth(const ServerImage* image);
int serverImageHeight(const ServerImage* image);
