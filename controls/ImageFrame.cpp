#include "ImageFrame.h"

#include "controls/MyImage.h"
#include "images/PaletteImage.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/Form.h"

namespace {

void prepare(GUIElement& element)
{
    element.setTabStop(false);
    element.setAutoRepaint(true);
}

} // namespace

ImageFrame::ImageFrame(GUIElement* parentElement, ServerImage* sheetImage, int fx, int fy)
    : Control(parentElement)
    , sheet(sheetImage)
    , frameX(fx)
    , frameY(fy)
{
    kind = imageFrameKind;
    prepare(*this);
}

ImageFrame::ImageFrame(GUIElement* parentElement, ServerImage** frameImages, int fx, int fy)
    : Control(parentElement)
    , frames(frameImages)
    , frameX(fx)
    , frameY(fy)
{
    kind = imageFrameKind;
    prepare(*this);
}

ImageFrame::ImageFrame(
    GUIElement* parentElement, const unsigned char* const* paletteFrames, int count, int fx, int fy)
    : Control(parentElement)
    , frameData(paletteFrames)
    , frameCount(count)
    , frameX(fx)
    , frameY(fy)
{
    kind = imageFrameKind;
    prepare(*this);
}

void ImageFrame::create()
{
    assignId();
    created = true;
    visible = true;
}

void ImageFrame::setFrame(int fx, int fy)
{
    setFrame(fx, fy, false);
}

void ImageFrame::setFrame(int fx, int fy, bool eraseFirst)
{
    if (fx == frameX && fy == frameY)
        return;
    frameX = fx;
    frameY = fy;
    if (!created)
        return;
    if (eraseFirst) {
        hide();
        create();
    }
    paint();
}

void ImageFrame::setTransparent(bool value)
{
    transparent = value;
    paint();
}

void ImageFrame::decodeFrames()
{
    framesDecoded = true;
    for (int i = 0; i < frameCount; ++i)
        decodedFrames.emplace_back(
            MyImage::serverImageFromPalette(this, frameData[i], width, height));
}

// The list entry fx + fy, or null when there is none: an index outside a
// decoded list, or a list that was never given.
ServerImage* ImageFrame::currentFrame() const
{
    int index = frameX + frameY;
    if (frameData)
        return index >= 0 && index < static_cast<int>(decodedFrames.size())
            ? decodedFrames[index].get()
            : nullptr;
    return frames && index >= 0 ? frames[index] : nullptr;
}

void ImageFrame::paint()
{
    if (!created)
        return;
    // Keyed drawing reads the window content back and decoding probes the
    // pixel layout on the window; neither works before the window is mapped.
    // Such a frame painted during the form's load notification is drawn by
    // the form's first paint instead.
    if (creatingForm && (transparent || (frameData && !framesDecoded)))
        return;
    if (frameData && !framesDecoded)
        decodeFrames();
    DrawingSurface surface(findOwningForm());
    if (surface.isReady())
        drawFrame(surface, windowPosition());
}

// Keyed list frames also go through a pixmap copy, as the sheet does: keyed
// drawing in place would write the first background into the frame's black
// pixels, so a later paint on another background, or another frame sharing
// the caller's list, would show that old background instead.
void ImageFrame::drawFrame(DrawingSurface& surface, Point at)
{
    int sourceX = width * frameX, sourceY = height * frameY;
    if (transparent) {
        surface.fillRectangle(at.x, at.y, width, height, 0, 0, inheritedBackColor());
        if (sheet)
            surface.drawPixmapKeyed(at.x, at.y, width, height, sheet, sourceX, sourceY, 0);
        else if (ServerImage* image = currentFrame())
            surface.drawPixmapKeyed(at.x, at.y, width, height, image, 0, 0, 0);
    } else if (sheet) {
        surface.putImagePart(at.x, at.y, width, height, sheet, sourceX, sourceY);
    } else if (ServerImage* image = currentFrame()) {
        surface.putImage(at.x, at.y, width, height, image);
    }
}
