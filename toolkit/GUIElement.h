// GUIElement: the common base of every on-screen thing of the toolkit, forms
// (Form) and everything placed inside them (Child and its descendants). It
// holds geometry, colours, texts, flags, the parent link, the identity and the
// event handlers, and defines the virtual interface through which the event
// loop and the rest of the program talk to any element. The base draws nothing
// and owns no X window.
//
// Every element registers itself in the element registry (Application.h) in
// this constructor; the Child and Form destructors remove it again.
//
// Properties follow one rule: a setter stores the value, and once the element
// is created it also calls the matching hook (applySize, applyPosition, ...),
// which derived classes override to make the change visible.
//
// Handlers are plain function pointers installed by the owner; a handler that
// returns bool and is not installed counts as true.
//
// Handler rule: a handler may hide, disable or close any element, including
// the one it runs for, and may destroy the window of its own form. It must not
// delete the element it runs for, nor that element's form or any of the
// form's children: the caller still uses them when the handler returns.
// Deleting is left to the owner outside the handler (a dialog object stays
// allocated after its window closes; a message box is handed to the event
// loop, which deletes it between events). The event loop reads focusElement
// again after every call it makes, since a handler may have moved or cleared
// it.
//
// Ownership rule: an element owns the child elements that name it as their
// parent, and lists them (getChildren) in the order they were made: a child
// enters its parent's list in its constructor (or setParent) and leaves it in
// its destructor. A form, and a child that holds children (a panel), deletes
// them when it is destroyed, the newest first (deleteChildren, Application.h,
// is the one place that does). Owners create their controls with new and
// keep plain pointers to them; nothing else deletes a child element. A form
// that must release something after its controls (the table's pictures)
// calls deleteChildren itself before it does. Forms are never children: a
// dialog is held by whoever opened it, in a std::unique_ptr.
#pragma once

#include "toolkit/Geometry.h"
#include "toolkit/Keys.h"
#include "util/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUIElement;
class FontSpec;
class Form;

using LoadHandler = void (*)(GUIElement* element, uint64_t tag);
using MouseHandler = void (*)(GUIElement* element, uint64_t tag, Point point);
using KeyHandler = void (*)(GUIElement* element, Keysym keysym);
using KeyPressHandler = bool (*)(GUIElement* element, int character);
using NotifyHandler = void (*)(GUIElement* element);
using QueryHandler = bool (*)(GUIElement* element);
using MouseMoveHandler = void (*)(GUIElement* element, int x, int y);
using AuxHandler = void (*)(GUIElement* element, int64_t first, int64_t second);

// The program-wide element id counter: the last id handed out (0 = none yet).
extern int32_t nextId;

// Background used when neither the element nor its parents set a colour.
constexpr int64_t defaultBackColor = 0xAAAAAA;

class GUIElement {
public:
    explicit GUIElement(void* context);
    // Virtual so that an element deleted through a base reference (the loop
    // deletes the message box through its Form reference) runs its own
    // destructor.
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    std::string getKind() const { return kind; }
    int32_t getId() const { return id; }
    GUIElement* getParent() const { return parent; }
    // A child element also moves from the old parent's list of children to
    // the new one's.
    void setParent(GUIElement* element);
    // The child elements whose parent this element is, oldest first.
    const std::vector<GUIElement*>& getChildren() const { return children; }
    void* getContext() const { return context; }
    bool isClosed() const { return closed; }
    uint64_t getTag() const { return tag; }
    void setTag(uint64_t value) { tag = value; }
    void setTabStop(bool value) { tabStop = value; }
    void setAutoRepaint(bool value) { autoRepaint = value; }
    bool isFocused() const { return focused; }
    // Forgets the focus without the lost-focus notification or a repaint:
    // for an element whose form's window is going away with its frame.
    void clearFocusMark() { focused = false; }
    bool isLoadFired() const { return loadFired; }

    void setOnLoad(LoadHandler handler) { onLoad = handler; }
    void setOnMouseUp(MouseHandler handler) { onMouseUp = handler; }
    void setOnMouseDown(MouseHandler handler) { onMouseDown = handler; }
    void setOnDoubleClick(MouseHandler handler) { onDoubleClick = handler; }
    void setOnAuxButtonUp(MouseHandler handler) { onAuxButtonUp = handler; }
    void setOnAuxButtonDown(MouseHandler handler) { onAuxButtonDown = handler; }
    void setOnAuxMouseEvent(MouseHandler handler) { onAuxMouseEvent = handler; }
    void setOnKeyUp(KeyHandler handler) { onKeyUp = handler; }
    void setOnKeyDown(KeyHandler handler) { onKeyDown = handler; }
    void setOnKeyPress(KeyPressHandler handler) { onKeyPress = handler; }
    void setOnMove(NotifyHandler handler) { onMove = handler; }
    void setOnResize(NotifyHandler handler) { onResize = handler; }
    void setOnQueryClose(QueryHandler handler) { onQueryClose = handler; }
    void setOnClose(NotifyHandler handler) { onClose = handler; }
    void setOnGotFocus(NotifyHandler handler) { onGotFocus = handler; }
    void setOnLostFocus(NotifyHandler handler) { onLostFocus = handler; }
    void setOnMouseEnter(NotifyHandler handler) { onMouseEnter = handler; }
    void setOnMouseLeave(NotifyHandler handler) { onMouseLeave = handler; }
    void setOnChange(NotifyHandler handler) { onChange = handler; }
    void setOnMouseMove(MouseMoveHandler handler) { onMouseMove = handler; }
    void setOnAuxEvent1(AuxHandler handler) { onAuxEvent1 = handler; }
    void setOnAuxEvent2(AuxHandler handler) { onAuxEvent2 = handler; }

    // Takes the next id from nextId when none is assigned yet and copies it
    // into a tag that is still 0; then re-applies the font when created.
    void assignId();
    // The nearest enclosing form, falling back to mainForm (Application.h).
    Form* findOwningForm() const;
    // (x, y) plus the positions of every enclosing element below the form.
    Point toFormCoordinates(int x, int y) const;

    // Virtual interface, in slot order. Slots kept for the interface that
    // nothing acts on stay where they are, since moving one would renumber
    // the slots after it: reserved1 and reserved2 are empty; bringToFront2 is
    // a second name of bringToFront. Marks A and B (isMarkA, isMarkB,
    // setMarkA, setMarkB; setting one clears the other) are stored but read
    // by nothing: a dialog sets mark A on its owner while it is open, and the
    // START button and the About dialog's link cell set mark B.
    virtual int getWidth();
    virtual int getActualWidth();
    virtual int getHeight();
    virtual int getActualHeight();
    virtual Point getPosition();
    virtual Size getSize();
    virtual Size getExtent();
    virtual void setSize(int newWidth, int newHeight);
    virtual void setPosition(int newX, int newY);
    virtual void moveTo(int newX, int newY);
    virtual void setPositionPoint(Point point);
    virtual void setBackColor(int64_t color);
    virtual int64_t getBackColor();
    virtual void show();
    virtual void showWindow();
    virtual void hide();
    virtual bool isVisible();
    virtual bool isCreated();
    virtual void reserved1();
    virtual void setEnabled(bool value);
    virtual bool isEnabled();
    virtual void attach(GUIElement* element);
    virtual void bringToFront();
    virtual void bringToFront2();
    virtual void sendToBack();
    virtual void setName(const std::string& text);
    virtual std::string getName();
    virtual void setFont(const FontSpec& spec);
    virtual FontSpec& getFont();
    virtual bool isTabStop();
    virtual bool isAutoRepaint();
    virtual bool isChild();
    virtual bool containsPoint(Point point);
    virtual void setCaption(const std::string& text);
    virtual std::string getCaption();
    virtual std::string getText();
    virtual void mouseUp(Point point);
    virtual void mouseDown(Point point);
    virtual void doubleClick(Point point);
    virtual void auxButtonUp(Point point);
    virtual void auxButtonDown(Point point);
    virtual void auxMouseEvent(Point point);
    virtual void keyUp(Keysym keysym);
    virtual void keyDown(Keysym keysym);
    virtual bool keyPress(int character);
    virtual void mouseMove(int mouseX, int mouseY);
    virtual void auxEvent1(int64_t first, int64_t second);
    virtual void auxEvent2(int64_t first, int64_t second);
    virtual void setFocusMark();
    virtual void moved();
    virtual void resized();
    virtual void paint();
    virtual bool queryClose();
    virtual void close();
    virtual void gotFocus();
    virtual void lostFocus();
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void loaded(uint64_t tagValue);
    virtual void applyBackColor();
    virtual bool isMarkA();
    virtual bool isMarkB();
    virtual void setMarkA(bool value);
    virtual void setMarkB(bool value);
    virtual void reserved2();
    virtual uint64_t* getTagPtr();
    virtual void create() = 0;
    virtual void applyPosition();
    virtual void applySize();
    virtual void applyBackHook();
    virtual void applyRaise();
    virtual void applyLower();
    virtual void applyAttach(GUIElement* element);
    virtual void applyFont();

protected:
    std::string kind;
    bool child = false;
    bool tabStop = true;
    bool autoRepaint = false;
    bool visible = false;
    bool closed = false;
    // Kept for the interface; stored, read by nothing (see the virtual
    // interface above).
    bool markA = false;
    bool markB = false;
    uint64_t tag = 0;
    void* context = nullptr;
    std::unique_ptr<FontSpec> font;
    int32_t width = 100;
    int32_t height = 50;
    int32_t x = 100;
    int32_t y = 100;
    bool created = false;
    int64_t backColor = -1;
    bool enabled = true;
    int32_t id = 0;
    std::string name;
    std::string caption;
    std::string textAtFocus;
    GUIElement* parent = nullptr;
    LoadHandler onLoad = nullptr;
    bool loadFired = false;
    MouseHandler onMouseUp = nullptr;
    MouseHandler onMouseDown = nullptr;
    MouseHandler onDoubleClick = nullptr;
    MouseHandler onAuxButtonUp = nullptr;
    MouseHandler onAuxButtonDown = nullptr;
    MouseHandler onAuxMouseEvent = nullptr;
    KeyHandler onKeyUp = nullptr;
    KeyHandler onKeyDown = nullptr;
    KeyPressHandler onKeyPress = nullptr;
    NotifyHandler onMove = nullptr;
    NotifyHandler onResize = nullptr;
    QueryHandler onQueryClose = nullptr;
    NotifyHandler onClose = nullptr;
    NotifyHandler onGotFocus = nullptr;
    NotifyHandler onLostFocus = nullptr;
    NotifyHandler onMouseEnter = nullptr;
    NotifyHandler onMouseLeave = nullptr;
    NotifyHandler onChange = nullptr;
    MouseMoveHandler onMouseMove = nullptr;
    AuxHandler onAuxEvent1 = nullptr;
    AuxHandler onAuxEvent2 = nullptr;
    bool focused = false;
    DateTime lastMouseUp;

private:
    void removeFromChildren(GUIElement* element);

    std::vector<GUIElement*> children;
};
