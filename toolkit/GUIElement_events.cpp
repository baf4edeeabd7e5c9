// The event operations of GUIElement: each calls its handler when installed.
#include "GUIElement.h"

void GUIElement::mouseUp(Point point)
{
    if (onMouseUp)
        onMouseUp(this, tag, point);
    // The clock has whole seconds, so two releases within the same clock
    // second make a double click.
    DateTime now;
    if (lastMouseUp.millisecondsSince(now) < 1000)
        doubleClick(point);
    // Renewed after a double click too, so a third quick release makes another one.
    lastMouseUp = now;
}

void GUIElement::mouseDown(Point point)
{
    if (onMouseDown)
        onMouseDown(this, tag, point);
}

void GUIElement::doubleClick(Point point)
{
    if (onDoubleClick)
        onDoubleClick(this, tag, point);
}

void GUIElement::auxButtonUp(Point point)
{
    if (onAuxButtonUp)
        onAuxButtonUp(this, tag, point);
}

void GUIElement::auxButtonDown(Point point)
{
    if (onAuxButtonDown)
        onAuxButtonDown(this, tag, point);
}

void GUIElement::auxMouseEvent(Point point)
{
    if (onAuxMouseEvent)
        onAuxMouseEvent(this, tag, point);
}

void GUIElement::keyUp(Keysym keysym)
{
    if (onKeyUp)
        onKeyUp(this, keysym);
}

void GUIElement::keyDown(Keysym keysym)
{
    if (onKeyDown)
        onKeyDown(this, keysym);
}

bool GUIElement::keyPress(int character)
{
    return onKeyPress ? onKeyPress(this, character) : true;
}

void GUIElement::mouseMove(int mouseX, int mouseY)
{
    if (onMouseMove)
        onMouseMove(this, mouseX, mouseY);
}

void GUIElement::auxEvent1(int64_t first, int64_t second)
{
    if (onAuxEvent1)
        onAuxEvent1(this, first, second);
}

void GUIElement::auxEvent2(int64_t first, int64_t second)
{
    if (onAuxEvent2)
        onAuxEvent2(this, first, second);
}

// Sets the flag alone: no handler runs and textAtFocus keeps its old value, unlike in gotFocus.
void GUIElement::setFocusMark()
{
    focused = true;
}

void GUIElement::moved()
{
    getPosition();
    if (onMove)
        onMove(this);
}

void GUIElement::resized()
{
    // Setting the same colour again is a way to repaint: once created, setBackColor calls paint,
    // here before the handler runs.
    setBackColor(backColor);
    if (onResize)
        onResize(this);
}

void GUIElement::paint()
{
}

bool GUIElement::queryClose()
{
    return onQueryClose ? onQueryClose(this) : true;
}

void GUIElement::close()
{
    if (onClose)
        onClose(this);
    // Set after the handler, so isClosed is still false while onClose runs.
    closed = true;
}

void GUIElement::gotFocus()
{
    focused = true;
    // Taken before the handler, so a text that onGotFocus changes counts as a change when the
    // focus leaves.
    textAtFocus = getText();
    if (onGotFocus)
        onGotFocus(this);
}

void GUIElement::lostFocus()
{
    focused = false;
    if (onLostFocus)
        onLostFocus(this);
    // Compares the end result, not each edit: "12" at focus and "15" now calls onChange once,
    // while "12" typed over and restored calls nothing. It comes after onLostFocus, so a text
    // corrected there is what gets compared.
    if (getText() != textAtFocus && onChange)
        onChange(this);
}

void GUIElement::mouseEnter()
{
    if (onMouseEnter)
        onMouseEnter(this);
}

void GUIElement::mouseLeave()
{
    if (onMouseLeave)
        onMouseLeave(this);
}

void GUIElement::loaded(uint64_t tagValue)
{
    // Form passes its id when the tag is 0; a tag already set wins over the argument.
    if (tag == 0)
        tag = tagValue;
    if (!loadFired && onLoad)
        onLoad(this, tag);
    // Set even when no handler is installed, so one installed after the first call is not run by
    // later calls.
    loadFired = true;
}

void GUIElement::applyBackColor()
{
    // Form::create sets created before it calls this, otherwise the hook would be skipped.
    if (created)
        applyBackHook();
}

bool GUIElement::isMarkA()
{
    return markA;
}

bool GUIElement::isMarkB()
{
    return markB;
}

void GUIElement::setMarkA(bool value)
{
    markA = value;
    // Clearing one mark leaves the other alone, so both can be off but these setters never leave
    // both on.
    if (value)
        markB = false;
}

void GUIElement::setMarkB(bool value)
{
    markB = value;
    if (value)
        markA = false;
}

void GUIElement::reserved2()
{
}

// Points into the element, so it is valid only while the element lives, and a write through it
// changes the tag.
uint64_t* GUIElement::getTagPtr()
{
    return &tag;
}

void GUIElement::applyPosition()
{
}
void GUIElement::applySize()
{
}
void GUIElement::applyBackHook()
{
}
void GUIElement::applyRaise()
{
}
void GUIElement::applyLower()
{
}
void GUIElement::applyAttach(GUIElement*)
{
}
void GUIElement::applyFont()
{
}
