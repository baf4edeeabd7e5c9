// The surface itself and its shape primitives; text is in
// DrawingSurface_text.cpp, images and BMP files in DrawingSurface_image.cpp.
#include "DrawingSurface.h"

#include "toolkit/Application.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/Form.h"
#include "toolkit/ServerImage.h"
#include "util/DiagnosticLog.h"

#include <X11/Xlib.h>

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
    return element->getKind() == "form" ? static_cast<Form*>(element) : nullptr;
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

void DrawingSurface::open()
{
    Display* shown = display();
    Window window = windowId();
    if (!shown || window == 0) {
        writeLog("Errore nella creazione del GC");
        return;
    }
    XGCValues values {};
    gc = XCreateGC(shown, window, GCCapStyle | GCJoinStyle, &values);
    if (!gc) {
        writeLog("Errore nella creazione del GC");
        return;
    }
    int screen = DefaultScreen(shown);
    XSetForeground(shown, gc, WhitePixel(shown, screen));
    XSetBackground(shown, gc, BlackPixel(shown, screen));
    XSetFillStyle(shown, gc, FillSolid);
    XSetLineAttributes(shown, gc, 1, LineSolid, CapRound, JoinRound);
    setProgramFont();
}

DrawingSurface::~DrawingSurface()
{
    if (gc)
        XFreeGC(display(), gc);
}

Display* DrawingSurface::display() const
{
    DisplayConnection* connection = form ? form->getDisplay() : nullptr;
    return connection ? connection->getDisplay() : nullptr;
}

unsigned long DrawingSurface::windowId() const
{
    return form ? form->getWindow() : 0;
}

void DrawingSurface::setColour(int64_t colour)
{
    if (colour != -1)
        XSetForeground(display(), gc, serverPixelOf(display(), colour));
}

void DrawingSurface::flush()
{
    flushDisplay(display());
}

void DrawingSurface::drawPoint(int x, int y, int64_t colour)
{
    if (!gc)
        return;
    XSetForeground(display(), gc, serverPixelOf(display(), colour));
    XDrawPoint(display(), windowId(), gc, x, y);
    flush();
}

unsigned long DrawingSurface::getPixel(int x, int y)
{
    if (!gc)
        return 0;
    XImage* image = XGetImage(display(), windowId(), x, y, 1, 1, AllPlanes, ZPixmap);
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

void DrawingSurface::drawLine(int x1, int y1, int x2, int y2, int style, int64_t colour)
{
    if (!gc)
        return;
    setColour(colour);
    int lineStyle = style == 1 ? LineOnOffDash : style == 2 ? LineDoubleDash : LineSolid;
    if (lineStyle != LineSolid)
        setLineStyle(display(), gc, 1, lineStyle);
    XDrawLine(display(), windowId(), gc, x1, y1, x2, y2);
    if (lineStyle != LineSolid)
        setLineStyle(display(), gc, 1, LineSolid);
    flush();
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
    XPoint* xPoints = reinterpret_cast<XPoint*>(const_cast<SurfacePoint*>(points));
    XDrawLines(display(), windowId(), gc, xPoints, count, CoordModeOrigin);
    flush();
}

void DrawingSurface::fillPolygon(const SurfacePoint* points, int count, int borderWidth,
    int64_t borderColour, int64_t fillColour)
{
    if (!gc || !points || count <= 0)
        return;
    setColour(fillColour);
    XPoint* xPoints = reinterpret_cast<XPoint*>(const_cast<SurfacePoint*>(points));
    XFillPolygon(display(), windowId(), gc, xPoints, count, Complex, CoordModeOrigin);
    flush();
    if (borderWidth > 0)
        drawLines(points, count, borderWidth, borderColour);
}

void DrawingSurface::drawRectangle(
    int x, int y, int width, int height, int lineWidth, int64_t colour)
{
    if (!gc || width < 1 || height < 1)
        return;
    setColour(colour);
    if (lineWidth > 1)
        setLineStyle(display(), gc, lineWidth, LineSolid);
    XDrawRectangle(display(), windowId(), gc, x, y, width - 1, height - 1);
    if (lineWidth > 1)
        setLineStyle(display(), gc, 1, LineSolid);
    flush();
}

void DrawingSurface::fillRectangle(
    int x, int y, int width, int height, int borderWidth, int64_t borderColour, int64_t fillColour)
{
    if (!gc)
        return;
    setColour(fillColour);
    if (width > 1 && height > 1)
        XFillRectangle(display(), windowId(), gc, x, y, width - 1, height - 1);
    flush();
    if (borderWidth > 0)
        drawRectangle(x, y, width - 1, height - 1, borderWidth, borderColour);
}

void DrawingSurface::drawEllipse(int x, int y, int width, int height, int, int64_t colour)
{
    if (!gc)
        return;
    setColour(colour);
    XSetArcMode(display(), gc, ArcPieSlice);
    XDrawArc(display(), windowId(), gc, x, y, width, height, 0, 360 * 64);
    flush();
}

void DrawingSurface::fillEllipse(
    int x, int y, int width, int height, int borderWidth, int64_t borderColour, int64_t fillColour)
{
    if (!gc)
        return;
    setColour(fillColour);
    XSetArcMode(display(), gc, ArcPieSlice);
    XFillArc(display(), windowId(), gc, x, y, width, height, 0, 360 * 64);
    flush();
    if (borderWidth > 0)
        drawEllipse(x, y, width, height, borderWidth, borderColour);
}
