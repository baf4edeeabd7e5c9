#include "Form.h"

#include "BackBuffer.h"
#include "toolkit/DisplayScale.h"

#include "Application.h"
#include "DisplayConnection.h"
#include "ElementKinds.h"
#include "PaintContext.h"

#include <algorithm>

#include <X11/Xlib.h>

bool creatingForm = false;

Form::Form(void* contextValue)
    : Form(contextValue, false)
{
}

Form::Form(void* contextValue, bool isDialogForm)
    : GUIElement(contextValue)
    , dialog(isDialogForm)
{
    kind = formKind;
    backColor = -1;
    addForm(this);
}

// mainForm is cleared too, so that findOwningForm never falls back to a
// destroyed form. The window goes before the children that draw into it.
Form::~Form()
{
    if (mainForm == this)
        mainForm = nullptr;
    removeElement(this);
    releaseWindow();
    created = false;
    deleteChildren(this);
}

// Unmaps and destroys the window when one exists; the focus never outlives
// the window its element draws into.
void Form::releaseWindow()
{
    if (window == 0)
        return;
    // Only an element of this form loses the focus with the window. The
    // owner's element that held the focus while a dialog was open keeps it,
    // and its frame, so exactly one element shows the frame when the next
    // one takes the focus.
    if (focusElement && formHolding(focusElement) == this) {
        focusElement->clearFocusMark();
        focusElement = nullptr;
    }
    Display* display = connection ? connection->getDisplay() : nullptr;
    if (display) {
        XUnmapWindow(display, window);
        XDestroyWindow(display, window);
    }
    canvas = 0;
    window = 0;
    backBuffer.reset();
    refitResizableForms();
}

// A resizable form keeps its scale while another form is open; once that one
// is gone, it takes the scale that fits its window.
void Form::refitResizableForms()
{
    for (GUIElement* element : forms) {
        Form* other = static_cast<Form*>(element);
        if (other != this && other->isResizable())
            other->fitCanvas();
    }
}

void Form::setPaintContext(std::unique_ptr<PaintContext> context)
{
    paintContext = std::move(context);
}

int Form::getWidth()
{
    return width;
}

int Form::getActualWidth()
{
    if (!created || window == 0)
        return width;
    Window root;
    int atX, atY;
    unsigned int w, h, border, depth;
    if (!XGetGeometry(connection->getDisplay(), window, &root, &atX, &atY, &w, &h, &border, &depth))
        return width;
    return toLogical(static_cast<int>(w));
}

int Form::getHeight()
{
    return height;
}

int Form::getActualHeight()
{
    if (!created || window == 0)
        return height;
    Window root;
    int atX, atY;
    unsigned int w, h, border, depth;
    if (!XGetGeometry(connection->getDisplay(), window, &root, &atX, &atY, &w, &h, &border, &depth))
        return height;
    return toLogical(static_cast<int>(h));
}

Point Form::getPosition()
{
    if (!created || window == 0)
        return { x, y };
    Display* display = connection->getDisplay();
    Window root = RootWindow(display, DefaultScreen(display));
    Window childWindow;
    int rootX = 0, rootY = 0;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &childWindow))
        return { x, y };
    return { toLogical(rootX), toLogical(rootY) };
}

void Form::setBackColor(int64_t color)
{
    backColor = color;
    if (created)
        applyBackColor();
}

void Form::show()
{
    GUIElement::show();
    if (created && window)
        XRaiseWindow(connection->getDisplay(), window);
}

void Form::showWindow()
{
    GUIElement::show();
    if (created && window)
        XMapWindow(connection->getDisplay(), window);
}

void Form::hide()
{
    GUIElement::hide();
    if (created && window)
        XUnmapWindow(connection->getDisplay(), window);
}

void Form::setFocusMark()
{
    if (created && window)
        XSetInputFocus(connection->getDisplay(), window, RevertToNone, CurrentTime);
    GUIElement::setFocusMark();
}

namespace {

RepaintWatcher repaintWatcher = nullptr;

} // namespace

void setRepaintWatcher(RepaintWatcher watcher)
{
    repaintWatcher = watcher;
}

bool Form::isInPaintArea(GUIElement* element)
{
    if (!paintContext || !paintContext->isClipped())
        return true;
    Point position = element->getPosition();
    Point at = element->toFormCoordinates(position.x, position.y);
    Size size = element->getSize();
    Size extent = element->getExtent();
    return paintContext->touches(toDevice(at.x), toDevice(at.y),
        toDeviceSpan(at.x, std::max(size.width, extent.width)),
        toDeviceSpan(at.y, std::max(size.height, extent.height)));
}

// While an exposed part of the window is repainted (the context is clipped
// to it), the children that lie wholly outside it are left alone.
void Form::paint()
{
    for (GUIElement* element : collectChildren(this)) {
        if (!element->isAutoRepaint() || !element->isCreated() || !isInPaintArea(element))
            continue;
        if (repaintWatcher)
            repaintWatcher(this, element);
        element->paint();
    }
    GUIElement::paint();
}

void Form::setMarkA(bool value)
{
    if (created)
        GUIElement::setMarkA(value);
}

void Form::applyPosition()
{
    if (window)
        XMoveWindow(connection->getDisplay(), window, toDevice(x), toDevice(y));
}

void Form::applySize()
{
    if (window)
        XResizeWindow(connection->getDisplay(), window, static_cast<unsigned>(toDevice(width)),
            static_cast<unsigned>(toDevice(height)));
}

void Form::applyBackHook()
{
}

void Form::applyRaise()
{
    if (window)
        XRaiseWindow(connection->getDisplay(), window);
}

void Form::applyLower()
{
    if (window)
        XLowerWindow(connection->getDisplay(), window);
}

void Form::applyAttach(GUIElement*)
{
}

void Form::applyFont()
{
}
