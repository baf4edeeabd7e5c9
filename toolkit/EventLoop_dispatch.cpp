// Turns one X event into calls on the form that owns its window and on the
// focused child. Every handler call may move or clear focusElement, so it is
// read again after each call.
#include "EventLoop.h"

#include "Application.h"
#include "DisplayScale.h"
#include "ElementKinds.h"
#include "Form.h"
#include "PictureMotion.h"
#include "PaintContext.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool keyReleaseRepeats = false;
unsigned long lastInputTime = 0;

namespace {

// XLookupString gives a key's character in Latin-1 (a Latin-1 keysym is its
// own code), the character set of the fonts: 1..255, or 0 when the key gives
// none.
struct KeyLookup {
    Keysym keysym = 0;
    int character = 0;
};

KeyLookup lookUpKey(XKeyEvent& key)
{
    char buffer[50];
    KeySym keysym = 0;
    int count = XLookupString(&key, buffer, sizeof buffer, &keysym, nullptr);
    KeyLookup result;
    result.keysym = keysym;
    result.character = count > 0 ? static_cast<unsigned char>(buffer[0]) : 0;
    return result;
}

// What each key's press produced, by keycode, until its release: the
// release delivers the press's keysym and character, so letting go of Shift
// before the letter keeps the capital.
struct PressedKey {
    bool down = false;
    KeyLookup lookup;
};
PressedKey pressedKeys[256];

KeyLookup lookUpPress(XKeyEvent& key)
{
    KeyLookup lookup = lookUpKey(key);
    PressedKey& pressed = pressedKeys[key.keycode & 0xFF];
    pressed.down = true;
    pressed.lookup = lookup;
    return lookup;
}

KeyLookup lookUpRelease(XKeyEvent& key)
{
    PressedKey& pressed = pressedKeys[key.keycode & 0xFF];
    if (!pressed.down)
        return lookUpKey(key);
    pressed.down = false;
    return pressed.lookup;
}

void clearFocus()
{
    if (!focusElement)
        return;
    focusElement->lostFocus();
    focusElement = nullptr;
}

// Tab only stops where the player can see and use the element: a hidden,
// disabled or not yet created control would take the focus unseen, and a
// Return there would fire it.
bool canTakeTabFocus(GUIElement* element)
{
    return element->isTabStop() && element->isEnabled() && isShownOnItsForm(element);
}

// The first tab stop after the focused element by id (all of them when
// nothing is focused); ids compare as unsigned.
GUIElement* firstTabStopAfter(const std::vector<GUIElement*>& list, GUIElement* focused)
{
    for (GUIElement* element : list) {
        if (focused
            && static_cast<uint32_t>(element->getId()) <= static_cast<uint32_t>(focused->getId()))
            continue;
        if (canTakeTabFocus(element))
            return element;
    }
    return nullptr;
}

// The last tab stop before the focused element by id (the last of all when
// nothing is focused): Shift+Tab walks the order of Tab backwards.
GUIElement* lastTabStopBefore(const std::vector<GUIElement*>& list, GUIElement* focused)
{
    GUIElement* found = nullptr;
    for (GUIElement* element : list) {
        if (focused
            && static_cast<uint32_t>(element->getId()) >= static_cast<uint32_t>(focused->getId()))
            continue;
        if (canTakeTabFocus(element)
            && (!found
                || static_cast<uint32_t>(element->getId())
                    > static_cast<uint32_t>(found->getId())))
            found = element;
    }
    return found;
}

void moveFocusByTab(Form* target, bool backwards)
{
    std::vector<GUIElement*> list = collectChildren(target);
    auto step = backwards ? lastTabStopBefore : firstTabStopAfter;
    GUIElement* next = step(list, focusElement);
    if (!next)
        next = step(list, nullptr);
    if (!next)
        return;
    if (focusElement)
        focusElement->lostFocus();
    focusElement = next;
    next->gotFocus();
}

// The focused child when it lies on the target form, else null. Keys typed
// into a dialog must not reach the child that still holds the focus on the
// disabled owner behind it: a Return there would click the owner's button
// again, and its handler could delete the very dialog being dispatched to.
GUIElement* focusOnForm(Form* target)
{
    return focusElement && findOwningForm(focusElement) == target ? focusElement : nullptr;
}

void handleKeyPress(Form* target, XKeyEvent& key)
{
    KeyLookup lookup = lookUpPress(key);
    if (!target->isEnabled())
        return;
    if (GUIElement* focused = focusOnForm(target))
        focused->keyDown(lookup.keysym);
    if (lookup.character)
        keyState[lookup.character] = 1;
    target->keyDown(lookup.keysym);
}

// X reports a held key as release and press pairs with one time stamp; the
// press is then already queued behind the release.
bool isAutoRepeatRelease(XKeyEvent& key)
{
    if (XEventsQueued(key.display, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(key.display, &next);
    return next.type == KeyPress && next.xkey.keycode == key.keycode && next.xkey.time == key.time;
}

// The focused child of the target sees keyPress and keyUp on release, the
// form after it; a Tab release on a tab stop (or without focus on this form)
// moves the focus instead.
void handleKeyRelease(Form* target, XKeyEvent& key)
{
    KeyLookup lookup = lookUpRelease(key);
    if (!target->isEnabled())
        return;
    keyReleaseRepeats = isAutoRepeatRelease(key);
    GUIElement* focused = focusOnForm(target);
    const bool backTab
        = lookup.keysym == keysymLeftTab || (lookup.keysym == keysymTab && (key.state & ShiftMask));
    if ((lookup.keysym == keysymTab || backTab) && (!focused || focused->isTabStop())) {
        moveFocusByTab(target, backTab);
    } else if (focused) {
        if (lookup.character)
            focused->keyPress(lookup.character);
        if ((focused = focusOnForm(target)))
            focused->keyUp(lookup.keysym);
    }
    if (lookup.character) {
        keyState[lookup.character] = 0;
        target->keyPress(lookup.character);
    }
    target->keyUp(lookup.keysym);
}

bool focusedChildUnder(Form* target, Point point)
{
    return focusElement && focusElement->containsPoint(point)
        && focusElement->getParent() == target;
}

void pressButtonOne(Form* target, Point point)
{
    if (focusedChildUnder(target, point)) {
        focusElement->mouseDown(point);
        target->mouseDown(point);
        return;
    }
    GUIElement* hit = findChildAt(target, point);
    if (!hit) {
        clearFocus();
        target->mouseDown(point);
        return;
    }
    if (!focusElement) {
        hit->gotFocus();
    } else if (focusElement->getId() != hit->getId()) {
        focusElement->lostFocus();
        hit->gotFocus();
    }
    hit->mouseDown(point);
    focusElement = hit;
    target->mouseDown(point);
}

void releaseButtonOne(Form* target, Point point)
{
    if (focusedChildUnder(target, point)) {
        focusElement->mouseUp(point);
        target->mouseUp(point);
        return;
    }
    GUIElement* hit = findChildAt(target, point);
    if (hit && focusElement && hit->getId() == focusElement->getId())
        hit->mouseUp(point);
    else
        clearFocus();
    target->mouseUp(point);
}

// A disabled form still sees presses, whatever the button. The right button
// is also told to the form by name, after the aux notification.
void handleButtonPress(Form* target, XButtonEvent& button)
{
    Point point { button.x, button.y };
    if (!target->isEnabled())
        target->mouseDown(point);
    else if (button.button >= 2 && button.button <= 4)
        target->auxButtonDown(point);
    else if (button.button == 1)
        pressButtonOne(target, point);
    if (button.button == 3 && target->isEnabled())
        target->rightButtonDown(point);
}

// The release of the right button reaches the form even while it is
// disabled: a look begun by the press must be able to end.
void handleButtonRelease(Form* target, XButtonEvent& button)
{
    Point point { button.x, button.y };
    if (button.button == 3)
        target->rightButtonUp(point);
    if (!target->isEnabled())
        target->mouseUp(point);
    else if (button.button >= 2 && button.button <= 4)
        target->auxButtonUp(point);
    else if (button.button == 1)
        releaseButtonOne(target, point);
}

// A focused slider follows the pointer even outside its own rectangle.
void handleMotion(Form* target, XMotionEvent& motion)
{
    if (!target->isEnabled())
        return;
    if (focusElement) {
        std::string kind = focusElement->getKind();
        if (kind == sliderKind || kind == scrollBarKind)
            focusElement->mouseMove(motion.x, motion.y);
    }
    target->mouseMove(motion.x, motion.y);
}

void addExposed(Region area, const XExposeEvent& expose)
{
    XRectangle rectangle { static_cast<short>(expose.x), static_cast<short>(expose.y),
        static_cast<unsigned short>(expose.width), static_cast<unsigned short>(expose.height) };
    XUnionRectWithRegion(&rectangle, area, area);
}

// The Expose events still to come in the burst of this one. The server
// sends a burst whole, so waiting for them cannot hang; an event that
// another client sent announces nothing.
int announcedAfter(const XExposeEvent& expose)
{
    return expose.send_event ? 0 : expose.count;
}

// Gathers the rest of a burst of exposures into the area: the events that
// the count field announces and any further Expose for the window already
// queued. Painting them now with the state of now is what handling them
// later would show.
void gatherExposures(Region area, XExposeEvent& first)
{
    addExposed(area, first);
    int announced = announcedAfter(first);
    XEvent next;
    for (;;) {
        bool queued = XCheckTypedWindowEvent(first.display, first.window, Expose, &next);
        if (!queued && announced == 0)
            return;
        if (!queued)
            XWindowEvent(first.display, first.window, ExposureMask, &next);
        addExposed(area, next.xexpose);
        announced = announcedAfter(next.xexpose);
    }
}

// A burst of exposures is one repaint: of the whole form when the area
// covers the window, else of the children it touches, clipped to it.
void handleExpose(Form* target, XExposeEvent& first)
{
    Region area = XCreateRegion();
    gatherExposures(area, first);
    XRectangle box {};
    XClipBox(area, &box);
    if (target->exposeFromBackBuffer(box.x, box.y, box.width, box.height)) {
        XDestroyRegion(area);
        return;
    }
    PaintContext* context = paintContextOf(target);
    bool whole = XRectInRegion(area, 0, 0, static_cast<unsigned>(toDevice(target->getWidth())),
                     static_cast<unsigned>(toDevice(target->getHeight())))
        == RectangleIn;
    if (whole || !context) {
        target->paint();
    } else {
        context->clipTo(area);
        target->paint();
        context->unclip();
    }
    XDestroyRegion(area);
}

// resized runs while the old size is still stored.
void handleConfigure(Form* target, XConfigureEvent& configure)
{
    Size size = target->getSize();
    if (configure.width != size.width || configure.height != size.height)
        target->resized();
    target->storeGeometry(configure.x, configure.y, configure.width, configure.height);
}

// The window manager's close request: the loop's form only hears queryClose
// and decides itself how to end the program; any other form closes when its
// queryClose agrees. A message of type None carrying 1 is a timer tick.
void handleClientMessage(Form* loopForm, Form* target, XClientMessageEvent& message)
{
    if (static_cast<AtomId>(message.data.l[0]) == target->getWmDeleteAtom()) {
        if (target->getId() == loopForm->getId()) {
            loopForm->queryClose();
        } else if (target->queryClose()) {
            target->destroyWindow();
            target->close();
        }
    } else if (message.message_type == None && message.data.l[0] == 1) {
        target->timerTick();
    }
}

// The event's pointer position and window geometry in logical pixels: the
// one place where input comes back from the device pixels of the screen, so
// hit-testing and the forms see the coordinates they laid out.
void toLogicalCoordinates(XEvent& event)
{
    if (isUnitScale())
        return;
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
        event.xbutton.x = toLogical(event.xbutton.x);
        event.xbutton.y = toLogical(event.xbutton.y);
        event.xbutton.x_root = toLogical(event.xbutton.x_root);
        event.xbutton.y_root = toLogical(event.xbutton.y_root);
        break;
    case MotionNotify:
        event.xmotion.x = toLogical(event.xmotion.x);
        event.xmotion.y = toLogical(event.xmotion.y);
        event.xmotion.x_root = toLogical(event.xmotion.x_root);
        event.xmotion.y_root = toLogical(event.xmotion.y_root);
        break;
    case ConfigureNotify:
        event.xconfigure.x = toLogical(event.xconfigure.x);
        event.xconfigure.y = toLogical(event.xconfigure.y);
        event.xconfigure.width = toLogical(event.xconfigure.width);
        event.xconfigure.height = toLogical(event.xconfigure.height);
        break;
    default:
        break;
    }
}

// While a window is being dragged to a new size its notices come faster than
// the table redraws at each scale: only the latest one already queued for the
// window counts (the canvas's own notices in between tell nothing).
void latestConfigure(XConfigureEvent& configure)
{
    XEvent next;
    while (XCheckTypedWindowEvent(configure.display, configure.window, ConfigureNotify, &next))
        if (next.xconfigure.window == configure.window)
            configure = next.xconfigure;
}

// The events of a resizable form's own window, around its canvas: its new
// size goes to the form (in device pixels); the pointer's, the crossings and
// the exposures of the margin concern no child (the margin keeps its
// background by itself), and the notices about the canvas are the form's
// own doing. True when the event was taken here.
bool takeOuterWindowEvent(Form* target, XEvent& event)
{
    if (!target->isResizable() || target->getDrawingWindow() == target->getWindow()
        || event.xany.window != target->getWindow())
        return false;
    switch (event.type) {
    case ConfigureNotify:
        if (event.xconfigure.window == target->getWindow()) {
            latestConfigure(event.xconfigure);
            target->storeGeometry(toLogical(event.xconfigure.x), toLogical(event.xconfigure.y),
                target->getWidth(), target->getHeight());
            target->windowResized(event.xconfigure.width, event.xconfigure.height);
        }
        return true;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case Expose:
        return true;
    case MapNotify:
        return event.xmap.window != target->getWindow();
    default:
        return false;
    }
}

} // namespace

void dispatchEvent(Form* loopForm, XEvent& event)
{
    Form* target = findFormByWindow(event.xany.window);
    if (!target || takeOuterWindowEvent(target, event))
        return;
    toLogicalCoordinates(event);
    if (event.type == KeyPress || event.type == KeyRelease)
        lastInputTime = event.xkey.time;
    else if (event.type == ButtonPress || event.type == ButtonRelease)
        lastInputTime = event.xbutton.time;
    // Input meets the table at rest: whatever moves is where it goes.
    if (event.type == KeyPress || event.type == ButtonPress)
        finishAllMotions();
    switch (event.type) {
    case KeyPress:
        handleKeyPress(target, event.xkey);
        break;
    case KeyRelease:
        handleKeyRelease(target, event.xkey);
        break;
    case ButtonPress:
        handleButtonPress(target, event.xbutton);
        break;
    case ButtonRelease:
        handleButtonRelease(target, event.xbutton);
        break;
    case MotionNotify:
        handleMotion(target, event.xmotion);
        break;
    case EnterNotify:
        target->mouseEnter();
        break;
    case LeaveNotify:
        target->mouseLeave();
        break;
    case Expose:
        handleExpose(target, event.xexpose);
        break;
    case ConfigureNotify:
        handleConfigure(target, event.xconfigure);
        break;
    case MapNotify:
        target->windowMapped();
        break;
    case ClientMessage:
        handleClientMessage(loopForm, target, event.xclient);
        break;
    default:
        break;
    }
}
