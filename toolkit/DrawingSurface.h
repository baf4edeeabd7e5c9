// DrawingSurface: the short-lived painter of one paint. A control opens one on
// its form at the start of paint, draws, and lets it go at the end. Every
// surface on a form draws through the form's one graphics context
// (PaintContext.h), which it sets back to the starting state when it opens;
// the colours are the surface's own, so a surface opened inside another's
// paint changes nothing for the outer one. Coordinates are
// window coordinates of the form (a child converts its own position with
// toFormCoordinates first).
//
// Colours are pixel values of the 24-bit true-colour visual, 0xRRGGBB. A
// colour of -1 keeps the foreground that the previous primitive of this
// surface left (a new surface starts with the screen's white pixel); only
// drawPoint passes -1 through as a pixel value.
//
// Coordinates and sizes are logical pixels: the surface converts each by the
// display scale (toolkit/DisplayScale.h), a rectangle by its edges, so lines
// and borders are one logical pixel's block wide, shapes that meet in logical
// pixels meet on the screen, and pictures, which server images hold at the
// device size, cover their logical place. At scale 1 every call draws exactly
// what it always drew. Text is laid out with the program font loaded at the
// scaled size (the core font at scale 1, the scalable typeface at every
// other, toolkit/FontSpec.h), in device pixels, inside the scaled box; the
// measuring calls answer in logical pixels, measured by the font that draws.
//
// The primitives do not flush: what a paint draws goes to the server as one
// frame when the event loop next looks for events (XPending flushes just
// before the loop waits), or at the first round trip (getPixel, getImage, a
// keyed picture's read-back). A caller that needs the pixels on the screen
// at once, outside the loop, calls flush. All text is drawn in the program
// font: the font of the first registered form, or the server's "fixed" font
// when that one cannot be loaded.
//
// A surface whose graphics context could not be made (no form, no window, no
// display) logs "Errore nella creazione del GC" once, at construction, and
// then draws nothing and measures text as 0.
#pragma once

#include "toolkit/ServerImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class GUIElement;
class TextCanvas;
class Form;
struct _XDisplay;
struct _XGC;

// One point of a polyline or polygon, laid out as the X point record.
struct SurfacePoint {
    int16_t x;
    int16_t y;
};

// XFlush, except while creatingForm is set.
void flushDisplay(_XDisplay* display);

class DrawingSurface {
public:
    // Opens on the given form, or on the first registered form when it is null.
    explicit DrawingSurface(Form* onForm);
    explicit DrawingSurface(GUIElement* formElement);
    explicit DrawingSurface(std::nullptr_t);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    bool isReady() const { return gc != nullptr; }
    Form* getForm() const { return form; }
    // Sends what was drawn to the server now (flushDisplay).
    void flush();

    void drawPoint(int x, int y, int64_t colour);
    // The raw pixel value at (x, y); 0 when it cannot be read.
    unsigned long getPixel(int x, int y);
    // style 1 dashes the line, style 2 double-dashes it; anything else is solid.
    void drawLine(int x1, int y1, int x2, int y2, int style, int64_t colour);
    void drawLineSolid(int x1, int y1, int x2, int y2, int64_t colour);
    // width is accepted and not used: polylines are one pixel wide.
    void drawLines(const SurfacePoint* points, int count, int width, int64_t colour);
    void fillPolygon(const SurfacePoint* points, int count, int borderWidth, int64_t borderColour,
        int64_t fillColour);
    // The outline covers width x height pixels.
    void drawRectangle(int x, int y, int width, int height, int lineWidth, int64_t colour);
    // Fills (width - 1) x (height - 1) pixels; a border is drawn around that
    // area when borderWidth > 0.
    void fillRectangle(int x, int y, int width, int height, int borderWidth, int64_t borderColour,
        int64_t fillColour);
    void drawEllipse(int x, int y, int width, int height, int lineWidth, int64_t colour);
    void fillEllipse(int x, int y, int width, int height, int borderWidth, int64_t borderColour,
        int64_t fillColour);

    // Draws text into the box (x, y, width, height): newlines break lines, a
    // line wider than a positive width is cut at its last blank (or between
    // letters), lines follow each other lineHeight apart (at least 15) and
    // drawing stops once 9 pixels of height or less remain. A lone line is
    // centred vertically (in a scalable font its ascent and descent are
    // centred in the box, or start at its top when the box is lower than
    // they are). align 0 = left, 1 = right, other = centred; it
    // applies only to lines that were not cut, and a cut line turns the
    // following lines left-aligned. With a positive width and a backColour
    // the box is cleared first. A width of 0 never cuts, clears or aligns.
    // style is accepted and not used.
    void drawText(int x, int y, int width, int height, const std::string& text, int64_t textColour,
        int64_t backColour, const void* style, int align);
    // The program font's ascent + 1.
    int lineHeight();
    // The pixel width of "M" in the program font.
    int charWidthM();
    // True when drawText shows the line in a box of this width without
    // cutting it: the measure of its own wrapping, in the font that draws.
    bool lineFits(const std::string& line, int width);
    // How far apart drawText sets its lines, rounded up to whole logical
    // pixels.
    int lineStep();

    // Puts the image's area from (0, 0), or from (sourceX, sourceY), at (x, y);
    // a width or height of 0 takes the image's own.
    void putImage(int x, int y, int width, int height, ServerImage* image);
    void putImagePart(
        int x, int y, int width, int height, ServerImage* image, int sourceX, int sourceY);
    // Draws the image with keyColour as the transparent colour: its pixels of
    // that colour take the window content they are drawn over. The image is
    // changed in place, so drawing it again elsewhere shows the first place's
    // content there.
    void putImageKeyed(int x, int y, int width, int height, ServerImage* image, int64_t keyColour);
    // The same for the area (sourceX, sourceY, width, height) of the image,
    // through a server pixmap; the caller's image is not changed.
    void drawPixmapKeyed(int x, int y, int width, int height, ServerImage* image, int sourceX,
        int sourceY, int64_t keyColour);
    // A copy of a window area; the caller releases it with XDestroyImage.
    // Null when it cannot be read.
    ServerImage* getImage(int x, int y, int width, int height);
    void copyFromDrawable(
        int x, int y, int width, int height, unsigned long drawable, int sourceX, int sourceY);
    // Draws a BMP file of 4, 8 or 24 bits per pixel; a missing or unreadable
    // file, or another depth, draws nothing. The Keyed form lets black
    // pixels show the window content.
    void drawBitmapFile(
        int x, int y, int width, int height, int bitsPerPixel, const std::string& path);
    void drawBitmapFileKeyed(
        int x, int y, int width, int height, int bitsPerPixel, const std::string& path);

private:
    void open();
    // Fills a rectangle given in device pixels.
    void fillDevice(int x, int y, int width, int height);
    void drawScaledLine(int x1, int y1, int x2, int y2, int lineStyle);
    void putDevice(int x, int y, int width, int height, ServerImage* image, int sourceX,
        int sourceY, const SizedPicture& picture);
    _XDisplay* display() const;
    // The drawable drawn into: the form's back buffer or its window.
    unsigned long windowId() const;
    // Tells a back-buffered form the device pixels a primitive covered.
    void drawn(int x, int y, int width, int height) const;
    // The same for a line of the given width between two device points.
    void drawnLine(int x1, int y1, int x2, int y2, int lineWidth) const;
    // Sets the foreground unless colour is -1, and puts the surface's
    // colours into the shared context.
    void setColour(int64_t colour);
    void setBackground(int64_t colour);
    // The program font's server id, 0 when no font could be loaded.
    unsigned long programFontId();
    int textWidth(const std::string& text);
    void drawString(int x, int baseline, const std::string& text);
    int alignedX(int x, int width, int align, int lineWidth) const;
    ServerImage* readBitmapFile(int bitsPerPixel, const std::string& path);

    _XGC* gc = nullptr;
    Form* form = nullptr;
    unsigned long foreground = 0;
    // The foreground as 0xRRGGBB, for the scalable fonts' blending.
    int64_t foregroundRgb = 0xFFFFFF;
    unsigned long background = 0;
    // Made at the first text in a scalable font (toolkit/TextCanvas.h).
    std::unique_ptr<TextCanvas> textCanvas;
};
