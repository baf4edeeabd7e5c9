// Application: the program-wide element registry. Three lists of plain
// references, in insertion order and without duplicate checks: every element,
// every form, every timer. Elements add themselves in their constructors and
// remove themselves in their destructors; the registry never owns them. The
// lookups by id and by window scan these lists, the first match wins; the
// walks of a container's children (collecting, hit-testing, deleting) go
// through the container's own list of children (GUIElement::getChildren).
//
// A removal that finds nothing leaves the list unchanged and logs one line.
#pragma once

#include "toolkit/Geometry.h"

#include <cstdint>
#include <vector>

class GUIElement;
class Form;

extern std::vector<GUIElement*> elements;
extern std::vector<GUIElement*> forms;
extern std::vector<GUIElement*> timers;

// The first table form constructed; the fallback of findOwningForm.
extern Form* mainForm;
// The child that has the keyboard focus, or null.
extern GUIElement* focusElement;

void addElement(GUIElement* element);
// Appends only an element of kind "form" / "timer".
void addForm(GUIElement* element);
void addTimer(GUIElement* element);
// Removes the first occurrence from elements, and before that from forms or
// timers according to the kind.
void removeElement(GUIElement* element);
void removeForm(GUIElement* element);
void removeTimer(GUIElement* element);

// The first form whose window has this id, null when none has (forms
// without a window report 0).
Form* findFormByWindow(unsigned long window);
GUIElement* findElementById(int32_t id);
// The children of a container in construction order, each panel followed at
// once by its own descendants (depth first).
std::vector<GUIElement*> collectChildren(const GUIElement* container);
// True when the element and every container up to its form are created and
// visible: a child of a hidden panel is not on the screen.
bool isShownOnItsForm(GUIElement* element);
// The created, visible, enabled child under a point given in the container's
// coordinates; panels are searched through, never returned.
GUIElement* findChildAt(const GUIElement* container, Point point);
// The element as a form when its kind is formKind, else null (also for null).
Form* asForm(GUIElement* element);
// The nearest form above the element (never the element itself), mainForm
// when the chain has none.
Form* findOwningForm(const GUIElement* element);
// The element itself when it is a form, else findOwningForm(element).
Form* formHolding(GUIElement* element);
// (x, y) plus the positions of the element's enclosing elements below its
// form; callers pass the element's own position.
Point toFormCoordinates(const GUIElement* element, int x, int y);
// Destroys the window of every created form.
void destroyAllFormWindows();
// Unregisters the children of a container, with panels', menu bars' and
// menus' contents.
void removeChildren(const GUIElement* container);
// The ownership rule's one place (GUIElement.h): deletes every child element
// on the container's list, the newest first, so children go in reverse order
// of construction (a child that holds children of its own deletes them in
// turn). Forms, which are never child elements, are left alone.
void deleteChildren(const GUIElement* container);
