// ImageFrame: shows one frame out of a set of equally sized pictures, for
// animations and picture strips. The frames come from one of three sources:
// a sprite sheet holding them in a grid (frame (fx, fy) is the element-sized
// area at (width x fx, height x fy)), a supplied array of server images, or an
// array of compiled-in palette images of the element's size that the frame
// decodes itself on first paint. An array is indexed by fx + fy, so a list is
// addressed with one coordinate left at 0.
//
// Opaque frames are copied as they are; transparent ones are drawn over the
// background colour with black as the transparent colour.
//
// Ownership: the sheet and a supplied array stay the caller's; images decoded
// from palette data belong to the frame and are released with it. Unlike most
// controls the frame also paints while a form's load notification runs.
#pragma once

#include "toolkit/ServerImage.h"
#include "toolkit/Control.h"

#include <vector>

class ImageFrame : public Control {
public:
    ImageFrame(GUIElement* parentElement, ServerImage* sheetImage, int fx, int fy);
    ImageFrame(GUIElement* parentElement, ServerImage** frameImages, int fx, int fy);
    ImageFrame(GUIElement* parentElement, const unsigned char* const* paletteFrames, int count,
        int fx, int fy);

    void paint() override;
    void create() override;

    // Shows another frame; the same frame again changes nothing.
    void setFrame(int fx, int fy);
    // As setFrame; with eraseFirst the old picture is erased before the new
    // one is drawn (for frames with transparent parts).
    void setFrame(int fx, int fy, bool eraseFirst);
    Point getFrame() const { return Point { frameX, frameY }; }
    void setTransparent(bool value);
    bool isTransparent() const { return transparent; }

private:
    void decodeFrames();
    ServerImage* currentFrame() const;
    void drawFrame(DrawingSurface& surface, Point at);

    bool transparent = false;
    ServerImage* sheet = nullptr;
    ServerImage** frames = nullptr;
    const unsigned char* const* frameData = nullptr;
    int frameCount = 0;
    // The frames decoded from frameData, made at the first paint.
    std::vector<OwnedServerImage> decodedFrames;
    bool framesDecoded = false;
    int frameX = 0;
    int frameY = 0;
};
