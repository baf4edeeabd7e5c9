/*
 * Draws a picture at its own size, or the background colour when there is none. Whether imageData
 * is set decides who owns serverImage: with palette data the image is a cache made at the first
 * paint, without it the image is borrowed and must not be destroyed here. The setters switch
 * between the two sources and repaint an element that is already created.
 */
#include "controls/MyImage.h"

#include "images/PaletteImage.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/Form.h"

int& MyImage::ixRosso = probedVisual.ixRosso;
int& MyImage::ixVerde = probedVisual.ixVerde;
int& MyImage::ixBlu = probedVisual.ixBlu;
int& MyImage::visualDepth = probedVisual.visualDepth;
int& MyImage::visualFormat = probedVisual.visualFormat;
int& MyImage::visualXOffset = probedVisual.visualXOffset;
int& MyImage::visualBitmapPad = probedVisual.visualBitmapPad;
int& MyImage::visualBitsPerPixel = probedVisual.visualBitsPerPixel;
int& MyImage::visualBitOrder = probedVisual.visualBitOrder;

MyImage::MyImage(GUIElement* parentElement, ServerImage* image)
    : Control(parentElement)
    , serverImage(image)
{
    kind = imageKind;
    tabStop = false;
    autoRepaint = true;
}

MyImage::MyImage(
    GUIElement* parentElement, const unsigned char* paletteData, int imageWidth, int imageHeight)
    : Control(parentElement)
    , imageData(paletteData)
{
    kind = imageKind;
    tabStop = false;
    autoRepaint = true;
    width = imageWidth;
    height = imageHeight;
}

MyImage::~MyImage()
{
    releaseCache();
}

// Only an image made from palette data belongs to the element.
void MyImage::releaseCache()
{
    if (!imageData)
        return;
    destroyServerImage(serverImage);
    serverImage = nullptr;
}

void MyImage::makeCache()
{
    // An existing image is kept, so the data is decoded once, at the width and height the element
    // has at that first paint.
    if (!imageData || serverImage)
        return;
    serverImage = serverImageFromPalette(this, imageData, width, height);
}

void MyImage::create()
{
    assignId();
    created = true;
    visible = true;
}

void MyImage::paintOn(DrawingSurface& surface, Point at)
{
    if (paintsNothing)
        return;
    makeCache();
    // The same offset is used in source and target: a part starting at 10 of an element at x 100
    // is copied from column 10 to 110.
    if (serverImage && partWidth > 0 && !border)
        surface.putImagePart(
            at.x + partX, at.y + partY, partWidth, partHeight, serverImage, partX, partY);
    else if (serverImage)
        surface.putImage(at.x, at.y, width, height, serverImage);
    else
        surface.fillRectangle(at.x, at.y, width, height, 0, 0, inheritedBackColor());
    if (!border)
        return;
    int right = at.x + width - 1;
    int bottom = at.y + height - 1;
    surface.drawLineSolid(at.x, at.y, right, at.y, 0x000000);
    surface.drawLineSolid(at.x, bottom, at.x, at.y, 0x000000);
    surface.drawLineSolid(right, at.y, right, bottom, 0xFFFFFF);
    surface.drawLineSolid(at.x, bottom, right, bottom, 0xFFFFFF);
}

void MyImage::setImage(ServerImage* image)
{
    // This must run before imageData is cleared, as releaseCache destroys the image only while
    // that pointer is set.
    releaseCache();
    imageData = nullptr;
    serverImage = image;
    if (created)
        paint();
}

void MyImage::setImageData(const unsigned char* paletteData)
{
    releaseCache();
    // A borrowed image survives releaseCache. Left in place, it would stop makeCache from decoding
    // the new data and would later be destroyed as if it were the cache.
    serverImage = nullptr;
    imageData = paletteData;
    if (created)
        paint();
}

void MyImage::paintOnlyPart(int x0, int y0, int w, int h)
{
    partX = x0;
    partY = y0;
    // An empty part is stored as width 0, so it means the whole element, not nothing.
    partWidth = w > 0 && h > 0 ? w : 0;
    partHeight = h;
}

void MyImage::paintNothing()
{
    paintsNothing = true;
}

void MyImage::paintWhole()
{
    partWidth = 0;
    paintsNothing = false;
}

void MyImage::setBorder(bool value)
{
    border = value;
    if (created)
        paint();
}

void MyImage::setActive(bool value)
{
    enabled = value;
}
