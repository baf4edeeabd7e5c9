// PaintContext: the one X graphics context of a form's window, shared by
// every drawing surface opened on the form, from the form's first paint until
// the form is deleted (a context is not bound to one window: a window made
// again after destroyWindow is drawn through the same one). A surface sets the state it starts with when it
// opens and its colours before each primitive; Xlib keeps the context's values
// on the client side and sends only those that changed, with the next
// drawing, so a surface costs no request of its own.
//
// While the event loop repaints an exposed part of the window the context is
// clipped to that area (clipTo), and the form repaints only the children that
// the area touches; unclip ends that.
//
// Toolkit-internal: includes Xlib.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

class Form;
class ServerFont;

class PaintContext {
public:
    PaintContext(Display* display, GC gc);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    Display* getDisplay() const { return display; }
    GC getGc() const { return gc; }

    // Clips every drawing to the area (device pixels) until unclip; the
    // caller keeps the region alive until then.
    void clipTo(Region area);
    void unclip();
    bool isClipped() const { return clip != nullptr; }
    // The clip area, null when none is set.
    Region getClip() const { return clip; }
    // True when the rectangle (device pixels) has a pixel in the clip area,
    // or when no clip is set.
    bool touches(int x, int y, int width, int height) const;

private:
    Display* display;
    GC gc;
    Region clip = nullptr;
};

// The program font on the display: the font of the first registered form,
// or the server's "fixed" font when that one cannot be loaded.
ServerFont* programFont(Display* display);

// The form's paint context, made on first use with the surface's starting
// state; null when the form has no window or the context cannot be made
// ("Errore nella creazione del GC" is logged).
PaintContext* paintContextOf(Form* form);
