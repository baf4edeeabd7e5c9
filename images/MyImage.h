// MyImage: the child element that shows a picture inside a form, either a
// server image supplied by its owner or a compiled-in palette image that it
// decodes and converts itself on first paint. It is drawn at its own size,
// without scaling; that size must not exceed the picture's.
//
// Ownership: an image made from palette data is a cache that the element owns
// and releases (on destruction, or when other data or an image is set); a
// supplied server image belongs to whoever supplied it and outlives the
// element, so one image can be shown by many elements.
//
// The static members turn RGB pixel buffers into server images. The first
// conversion probes the server's pixel layout once, by drawing one pixel of a
// known colour into a mapped form window and reading it back; ixRosso, ixVerde
// and ixBlu are then the byte offsets of red, green and blue in one pixel.
// Layouts that differ from the standard 24-bit one are logged as warnings and
// used as found. A probe that cannot read the window back (the window is not
// viewable) logs one warning, keeps the standard layout and is tried again by
// the next conversion.
#pragma once

#include "images/ServerImage.h"
#include "images/ServerPixels.h"
#include "toolkit/Control.h"

#include <string>

class MyImage : public Control {
public:
    // Shows a supplied server image (null shows the background). The size
    // stays at the element default until the owner sets it.
    MyImage(GUIElement* parentElement, ServerImage* image);
    // Shows a compiled-in palette image of the given size, decoded lazily.
    MyImage(GUIElement* parentElement, const unsigned char* paletteData, int imageWidth,
        int imageHeight);
    ~MyImage() override;

    void create() override;

    // Shows a supplied image (not owned), dropping any palette data and its
    // cache; paints when created.
    virtual void setImage(ServerImage* image);
    // Shows other palette data; the old cache is released first, so it is
    // never drawn again. Paints when created.
    virtual void setImageData(const unsigned char* paletteData);
    // A one-pixel sunken frame: black top and left, white right and bottom.
    virtual void setBorder(bool value);
    // Stores the enabled flag; nothing is redrawn.
    virtual void setActive(bool value);

    ServerImage* getImage() const { return serverImage; }
    const unsigned char* getImageData() const { return imageData; }
    bool hasBorder() const { return border; }

    // Free text of the owner, never drawn (the game keeps a card number here).
    std::string valueText;

    static int ixRosso;
    static int ixVerde;
    static int ixBlu;
    // Values of the probed read-back image; visualDepth 0 = not probed yet.
    static int visualDepth;
    static int visualFormat;
    static int visualXOffset;
    static int visualBitmapPad;
    static int visualBitsPerPixel;
    static int visualBitOrder;

    // Probes the pixel layout through the element's form (or the element
    // itself when it is a form); once per process.
    static void probeVisual(GUIElement* element);
    // A server image of width x height pixels made from an RGB pixel buffer
    // (not taken over), for the element's form; release it with
    // destroyServerImage. Null for a null buffer (without probing) or when the
    // element has no form on an open display.
    static ServerImage* createServerImage(
        GUIElement* element, const unsigned char* rgb, int width, int height);
    // The same for a compiled-in palette image of width x height pixels: it is
    // decoded, converted, and the decoded buffer freed again.
    static ServerImage* serverImageFromPalette(
        GUIElement* element, const unsigned char* paletteData, int width, int height);
    // Releases a server image made by createServerImage; null is ignored.
    static void destroyServerImage(ServerImage* image);
    // A server pixmap for the element's form window holding a copy of the
    // image; the caller frees it with XFreePixmap. 0 without a form window.
    static unsigned long makePixmap(GUIElement* element, ServerImage* image);
    // The layout conversions use: the probed one, or the standard layout
    // (4-byte pixels, 32-bit pad) before a probe has succeeded.
    static PixelLayout pixelLayout();

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void releaseCache();
    void makeCache();

    ServerImage* serverImage = nullptr;
    const unsigned char* imageData = nullptr;
    bool border = false;
};
