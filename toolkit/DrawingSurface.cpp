// The surface itself and its shape primitives; text is in
// DrawingSurface_text.cpp, images and BMP files in DrawingSurface_image.cpp.
#include "DrawingSurface.h"

#include "toolkit/Application.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/Form.h"
#include "toolkit/PaintContext.h"
#include "toolkit/ServerFont.h"
#include "toolkit/ServerImage.h"
#include "toolkit/TextCanvas.h"
#include "util/DiagnosticLog.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <memory>
#include <vector>

static_assert(sizeof(SurfacePoint) == sizeof(XPoint), "SurfacePoint must match XPoint");

void flushDisplay(Display* display)
{
    if (!creatingForm && display)
        XFlush(display);
}

static Form* firstForm()
{
    return forms.empty() ? nullptr : static_cast<Form*>(forms.front());
}

// A null element stands for the first form; an element that is not a form
// gives no surface.
static Form* formOf(GUIElement* element)
{
    if (!element)
        return firstForm();
    return asForm(element);
}

DrawingSurface::DrawingSurface(GUIElement* formElement)
    : form(formOf(formElement))
{
    open();
}

DrawingSurface::DrawingSurface(std::nullptr_t)
    : form(firstForm())
{
    open();
}

DrawingSurface::DrawingSurface(Form* onForm)
    : form(onForm ? onForm : firstForm())
{
    open();
}

// The starting state of a surface: white on black, solid fill, solid lines
// of width 1 with round caps and joins, and the program font. No graphics
// exposures: the pictures are copied from server pixmaps, which are always
// whole, so every copy would only bring back a NoExpose event for the
// program to read and drop.
static unsigned long startingState(Display* display, unsigned long font, XGCValues& values)
{
    int screen = DefaultScreen(display);
    values.foreground = WhitePixel(display, screen);
    values.background = BlackPixel(display, screen);
    values.fill_style = FillSolid;
    values.line_width = 1;
    values.line_style = LineSolid;
    values.cap_style = CapRound;
    values.join_style = JoinRound;
    values.graphics_exposures = False;
    unsigned long mask = GCForeground | GCBackground | GCFillStyle | GCLineWidth | GCLineStyle
        | GCCapStyle | GCJoinStyle | GCGraphicsExposures;
    if (font) {
        values.font = font;
        mask |= GCFont;
    }
    return mask;
}

// The context is made with its whole starting state in its one CreateGC
// request and lives as long as the form's window.
PaintContext* paintContextOf(Form* form)
{
    if (!form)
        return nullptr;
    if (PaintContext* made = form->getPaintContext())
        return made;
    DisplayConnection* connection = form->getDisplay();
    Display* display = connection ? connection->getDisplay() : nullptr;
    Window window = form->getWindow();
    if (!display || window == 0)
        return nullptr;
    ServerFont* font = programFont(display);
    XGCValues values {};
    unsigned long mask = startingState(display, font && font->get() ? font->get()->fid : 0, values);
    GC gc = XCreateGC(display, window, mask, &values);
    if (!gc)
        return nullptr;
    form->setPaintContext(std::make_unique<PaintContext>(display, gc));
    return form->getPaintContext();
}

DrawingSurface::~DrawingSurface() = default;

// A surface borrows the form's context and puts back the starting state,
// which costs nothing on the wire when the last surface left it so.
void DrawingSurface::open()
{
    PaintContext* context = paintContextOf(form);
    if (!context) {
        writeLog("Errore nella creazione del GC");
        return;
    }
    gc = context->getGc();
    XGCValues values {};
    unsigned long mask = startingState(display(), programFontId(), values);
    XChangeGC(display(), gc, mask, &values);
    foreground = values.foreground;
    foregroundRgb = 0xFFFFFF;
    background = values.background;
}

Display* DrawingSurface::display() const
{
    DisplayConnection* connection = form ? form->getDisplay() : nullptr;
    return connection ? connection->getDisplay() : nullptr;
}

unsigned long DrawingSurface::windowId() const
{
    return form ? form->getPaintTarget() : 0;
}

void DrawingSurface::drawn(int x, int y, int width, int height) const
{
    if (form && form->isBackBuffered())
        form->noteDrawn(x, y, width, height);
}

void DrawingSurface::drawnLine(int x1, int y1, int x2, int y2, int lineWidth) const
{
    const int reach = lineWidth / 2 + 1;
    drawn(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::abs(x2 - x1) + 2 * reach + 1,
        std::abs(y2 - y1) + 2 * reach + 1);
}

// The colours are the surface's own: a surface opened by a paint nested in
// another one's shares the context, so each primitive puts back the colours
// of its surface (Xlib sends them only when they changed).
void DrawingSurface::setColour(int64_t colour)
{
    if (colour != -1) {
        foreground = serverPixelOf(display(), colour);
        foregroundRgb = colour & 0xFFFFFF;
    }
    XSetForeground(display(), gc, foreground);
    XSetBackground(display(), gc, background);
}

void DrawingSurface::setBackground(int64_t colour)
{
    background = serverPixelOf(display(), colour);
    XSetBackground(display(), gc, background);
}

void DrawingSurface::flush()
{
    flushDisplay(display());
}

void DrawingSurface::drawPoint(int x, int y, int64_t colour)
{
    if (!gc)
        return;
    foreground = serverPixelOf(display(), colour);
    foregroundRgb = colour & 0xFFFFFF;
    setColour(-1);
    if (isUnitScale()) {
        XDrawPoint(display(), windowId(), gc, x, y);
        drawn(x, y, 1, 1);
    } else
        fillDevice(toDevice(x), toDevice(y), toDeviceSpan(x, 1), toDeviceSpan(y, 1));
}

unsigned long DrawingSurface::getPixel(int x, int y)
{
    if (!gc)
        return 0;
    XImage* image
        = XGetImage(display(), windowId(), toDevice(x), toDevice(y), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

static void setLineStyle(Display* display, GC gc, int width, int style)
{
    XSetLineAttributes(display, gc, width, style, CapRound, JoinRound);
}

// The device pixel at the centre of a logical pixel's block: wide lines of
// the scale's width run through these, so they cover the blocks.
static int blockCentre(int logical)
{
    return toDevice(logical) + toDeviceSpan(logical, 1) / 2;
}

// The width of a line one logical pixel wide.
static int scaledLineWidth(int logicalWidth)
{
    return toDeviceRounded(logicalWidth < 1 ? 1 : logicalWidth);
}

void DrawingSurface::fillDevice(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    XFillRectangle(display(), windowId(), gc, x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height));
    drawn(x, y, width, height);
}

// A line of logical pixels from (x1, y1) to (x2, y2), both ends included, in
// lines of the scale's width. Rows and columns, the lines the controls draw,
// become exact blocks; other lines run through the blocks' centres.
void DrawingSurface::drawScaledLine(int x1, int y1, int x2, int y2, int lineStyle)
{
    if (lineStyle == LineSolid && (x1 == x2 || y1 == y2)) {
        const int left = std::min(x1, x2), top = std::min(y1, y2);
        fillDevice(toDevice(left), toDevice(top), toDeviceSpan(left, std::abs(x2 - x1) + 1),
            toDeviceSpan(top, std::abs(y2 - y1) + 1));
        return;
    }
    XSetLineAttributes(
        display(), gc, scaledLineWidth(1), lineStyle, CapProjecting, JoinMiter);
    XDrawLine(display(), windowId(), gc, blockCentre(x1), blockCentre(y1), blockCentre(x2),
        blockCentre(y2));
    drawnLine(
        blockCentre(x1), blockCentre(y1), blockCentre(x2), blockCentre(y2), scaledLineWidth(1));
    setLineStyle(display(), gc, 1, LineSolid);
}

void DrawingSurface::drawLine(int x1, int y1, int x2, int y2, int style, int64_t colour)
{
    if (!gc)
        return;
    setColour(colour);
    int lineStyle = style == 1 ? LineOnOffDash : style == 2 ? LineDoubleDash : LineSolid;
    if (!isUnitScale()) {
        drawScaledLine(x1, y1, x2, y2, lineStyle);
        return;
    }
    if (lineStyle != LineSolid)
        setLineStyle(display(), gc, 1, lineStyle);
    XDrawLine(display(), windowId(), gc, x1, y1, x2, y2);
    drawnLine(x1, y1, x2, y2, 1);
    if (lineStyle != LineSolid)
        setLineStyle(display(), gc, 1, LineSolid);
}

void DrawingSurface::drawLineSolid(int x1, int y1, int x2, int y2, int64_t colour)
{
    drawLine(x1, y1, x2, y2, 0, colour);
}

void DrawingSurface::drawLines(const SurfacePoint* points, int count, int, int64_t colour)
{
    if (!gc || !points || count <= 0)
        return;
    setColour(colour);
    if (!isUnitScale()) {
        for (int i = 0; i + 1 < count; ++i)
            drawScaledLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, LineSolid);
        return;
    }
    XPoint* xPoints = reinterpret_cast<XPoint*>(const_cast<SurfacePoint*>(points));
    XDrawLines(display(), windowId(), gc, xPoints, count, CoordModeOrigin);
    for (int i = 0; i + 1 < count; ++i)
        drawnLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, 1);
}

void DrawingSurface::fillPolygon(const SurfacePoint* points, int count, int borderWidth,
    int64_t borderColour, int64_t fillColour)
{
    if (!gc || !points || count <= 0)
        return;
    setColour(fillColour);
    std::vector<XPoint> scaled(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        scaled[i].x = static_cast<short>(toDevice(points[i].x));
        scaled[i].y = static_cast<short>(toDevice(points[i].y));
    }
    XFillPolygon(display(), windowId(), gc, scaled.data(), count, Complex, CoordModeOrigin);
    for (int i = 0; i < count; ++i)
        drawnLine(
            scaled[i].x, scaled[i].y, scaled[(i + 1) % count].x, scaled[(i + 1) % count].y, 1);
    if (borderWidth > 0)
        drawLines(points, count, borderWidth, borderColour);
}

void DrawingSurface::drawRectangle(
    int x, int y, int width, int height, int lineWidth, int64_t colour)
{
    if (!gc || width < 1 || height < 1)
        return;
    setColour(colour);
    const bool scaled = !isUnitScale();
    if (scaled && lineWidth <= 1) {
        // The four sides by their edges, so the outline meets what lies
        // beside it as it does at scale 1.
        const int left = toDevice(x), top = toDevice(y);
        const int wide = toDeviceSpan(x, width), high = toDeviceSpan(y, height);
        fillDevice(left, top, wide, toDeviceSpan(y, 1));
        fillDevice(left, toDevice(y + height - 1), wide, toDeviceSpan(y + height - 1, 1));
        fillDevice(left, top, toDeviceSpan(x, 1), high);
        fillDevice(toDevice(x + width - 1), top, toDeviceSpan(x + width - 1, 1), high);
        return;
    }
    if (lineWidth > 1 || scaled)
        setLineStyle(display(), gc, scaled ? scaledLineWidth(lineWidth) : lineWidth, LineSolid);
    if (scaled)
        XDrawRectangle(display(), windowId(), gc, blockCentre(x), blockCentre(y),
            static_cast<unsigned>(blockCentre(x + width - 1) - blockCentre(x)),
            static_cast<unsigned>(blockCentre(y + height - 1) - blockCentre(y)));
    else
        XDrawRectangle(display(), windowId(), gc, x, y, width - 1, height - 1);
    const int reach = scaled ? scaledLineWidth(lineWidth) : lineWidth;
    drawn(toDevice(x) - reach, toDevice(y) - reach, toDeviceSpan(x, width) + 2 * reach,
        toDeviceSpan(y, height) + 2 * reach);
    if (lineWidth > 1 || scaled)
        setLineStyle(display(), gc, 1, LineSolid);
}

void DrawingSurface::fillRectangle(
    int x, int y, int width, int height, int borderWidth, int64_t borderColour, int64_t fillColour)
{
    if (!gc)
        return;
    setColour(fillColour);
    if (width > 1 && height > 1)
        fillDevice(toDevice(x), toDevice(y), toDeviceSpan(x, width - 1), toDeviceSpan(y, height - 1));
    if (borderWidth > 0)
        drawRectangle(x, y, width - 1, height - 1, borderWidth, borderColour);
}

void DrawingSurface::drawEllipse(int x, int y, int width, int height, int, int64_t colour)
{
    if (!gc)
        return;
    setColour(colour);
    XSetArcMode(display(), gc, ArcPieSlice);
    if (!isUnitScale()) {
        setLineStyle(display(), gc, scaledLineWidth(1), LineSolid);
        XDrawArc(display(), windowId(), gc, blockCentre(x), blockCentre(y),
            static_cast<unsigned>(blockCentre(x + width) - blockCentre(x)),
            static_cast<unsigned>(blockCentre(y + height) - blockCentre(y)), 0, 360 * 64);
        setLineStyle(display(), gc, 1, LineSolid);
    } else {
        XDrawArc(display(), windowId(), gc, x, y, width, height, 0, 360 * 64);
    }
    const int reach = scaledLineWidth(1);
    drawn(toDevice(x) - reach, toDevice(y) - reach, toDeviceSpan(x, width + 1) + 2 * reach,
        toDeviceSpan(y, height + 1) + 2 * reach);
}

void DrawingSurface::fillEllipse(
    int x, int y, int width, int height, int borderWidth, int64_t borderColour, int64_t fillColour)
{
    if (!gc)
        return;
    setColour(fillColour);
    XSetArcMode(display(), gc, ArcPieSlice);
    XFillArc(display(), windowId(), gc, toDevice(x), toDevice(y),
        static_cast<unsigned>(toDeviceSpan(x, width)), static_cast<unsigned>(toDeviceSpan(y, height)),
        0, 360 * 64);
    drawn(toDevice(x), toDevice(y), toDeviceSpan(x, width) + 1, toDeviceSpan(y, height) + 1);
    if (borderWidth > 0)
        drawEllipse(x, y, width, height, borderWidth, borderColour);
}
