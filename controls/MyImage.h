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
// The static members are the server-image operations of the toolkit
// (toolkit/ServerImage.h) under the element's name; the probe's values are
// references to the toolkit's one probe result.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/ServerImage.h"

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

    // Limits the paints to the part (x, y) to (x + width, y + height) of the
    // element, in its own coordinates, until paintWhole: an owner that knows a
    // later element covers the rest in the same repaint spares the server the
    // copy of pixels that would be overwritten. Applies only to a picture
    // without a frame; an element without a picture paints wholly.
    void paintOnlyPart(int partX, int partY, int partWidth, int partHeight);
    // Paints nothing until paintWhole: an owner that has just painted the
    // element whole, with nothing drawn over it since, spares the server a
    // copy of the same pixels in the repaint that follows.
    void paintNothing();
    void paintWhole();

    ServerImage* getImage() const { return serverImage; }
    const unsigned char* getImageData() const { return imageData; }
    bool hasBorder() const { return border; }

    // Free text of the owner, never drawn (the game keeps a card number here).
    std::string valueText;

    static int& ixRosso;
    static int& ixVerde;
    static int& ixBlu;
    static int& visualDepth;
    static int& visualFormat;
    static int& visualXOffset;
    static int& visualBitmapPad;
    static int& visualBitsPerPixel;
    static int& visualBitOrder;

    static void probeVisual(GUIElement* element) { ::probeVisual(element); }
    static ServerImage* createServerImage(
        GUIElement* element, const unsigned char* rgb, int width, int height)
    {
        return ::createServerImage(element, rgb, width, height);
    }
    static ServerImage* serverImageFromPalette(
        GUIElement* element, const unsigned char* paletteData, int width, int height)
    {
        return ::serverImageFromPalette(element, paletteData, width, height);
    }
    static void destroyServerImage(ServerImage* image) { ::destroyServerImage(image); }
    static unsigned long makePixmap(GUIElement* element, ServerImage* image)
    {
        return ::makePixmap(element, image);
    }
    static PixelLayout pixelLayout() { return ::pixelLayout(); }

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void releaseCache();
    void makeCache();

    ServerImage* serverImage = nullptr;
    const unsigned char* imageData = nullptr;
    bool border = false;
    // The part paintOnlyPart set; partWidth 0 means the whole element.
    int partX = 0;
    int partY = 0;
    int partWidth = 0;
    int partHeight = 0;
    bool paintsNothing = false;
};
