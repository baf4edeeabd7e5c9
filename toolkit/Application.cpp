#include "Application.h"

#include "ElementKinds.h"
#include "Form.h"
#include "GUIElement.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"

#include <algorithm>

std::vector<GUIElement*> elements;
std::vector<GUIElement*> forms;
std::vector<GUIElement*> timers;
Form* mainForm = nullptr;
GUIElement* focusElement = nullptr;

namespace {

// Erases the first occurrence; false when the element is not in the list.
bool eraseFirst(std::vector<GUIElement*>& list, GUIElement* element)
{
    auto found = std::find(list.begin(), list.end(), element);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

void logNotFound(const char* what, GUIElement* element, const char* countLabel, size_t count)
{
    writeLog(std::string(" NON TROVATO! Application::") + what + " = " + element->getKind()
        + countLabel + intToString(static_cast<long>(count)) + " id "
        + intToString(element->getId()));
}

bool isChildOf(GUIElement* element, int32_t containerId)
{
    return element && element->isChild() && element->getParent()
        && element->getParent()->getId() == containerId;
}

} // namespace

void addElement(GUIElement* element)
{
    elements.push_back(element);
}

Form* asForm(GUIElement* element)
{
    return element && element->getKind() == formKind ? static_cast<Form*>(element) : nullptr;
}

void addForm(GUIElement* element)
{
    if (asForm(element))
        forms.push_back(element);
}

void addTimer(GUIElement* element)
{
    if (element->getKind() == timerKind)
        timers.push_back(element);
}

void removeElement(GUIElement* element)
{
    std::string kind = element->getKind();
    if (kind == formKind)
        removeForm(element);
    else if (kind == timerKind)
        removeTimer(element);
    if (!eraseFirst(elements, element))
        logNotFound("RemoveWinForm", element, " size ", elements.size());
}

void removeForm(GUIElement* element)
{
    if (!eraseFirst(forms, element))
        logNotFound("RemoveWindow", element, " lx ", forms.size());
}

void removeTimer(GUIElement* element)
{
    if (!eraseFirst(timers, element))
        logNotFound("RemoveWindow", element, " lx ", timers.size());
}

Form* findFormByWindow(unsigned long window)
{
    for (GUIElement* element : forms) {
        Form* form = static_cast<Form*>(element);
        if (form->getWindow() == window)
            return form;
    }
    return nullptr;
}

GUIElement* findElementById(int32_t id)
{
    for (GUIElement* element : elements)
        if (element && element->getId() == id)
            return element;
    return nullptr;
}

namespace {

// Elements not created yet all have id 0, so a panel not created is a child
// of its own id: every element is listed once and every panel searched once.
void collectChildrenInto(int32_t containerId, std::vector<GUIElement*>& result)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        GUIElement* element = elements[i];
        if (!isChildOf(element, containerId)
            || std::find(result.begin(), result.end(), element) != result.end())
            continue;
        result.push_back(element);
        if (element->getKind() == "panel")
            collectChildrenInto(element->getId(), result);
    }
}

} // namespace

std::vector<GUIElement*> collectChildren(int32_t containerId)
{
    std::vector<GUIElement*> result;
    collectChildrenInto(containerId, result);
    return result;
}

bool isShownOnItsForm(GUIElement* element)
{
    for (GUIElement* current = element; current && current->getKind() != "form";
         current = current->getParent()) {
        if (!current->isCreated() || !current->isVisible())
            return false;
    }
    return true;
}

GUIElement* findChildAt(int32_t containerId, Point point)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        GUIElement* element = elements[i];
        if (!isChildOf(element, containerId) || !element->isCreated() || !element->isVisible()
            || !element->isEnabled())
            continue;
        if (element->getKind() == panelKind) {
            Point offset = element->getPosition();
            GUIElement* inner
                = findChildAt(element->getId(), { point.x - offset.x, point.y - offset.y });
            if (inner)
                return inner;
        } else if (element->containsPoint(point)) {
            return element;
        }
    }
    return nullptr;
}

Form* findOwningForm(const GUIElement* element)
{
    GUIElement* current = element->getParent() ? element->getParent() : mainForm;
    while (current) {
        if (Form* form = asForm(current))
            return form;
        current = current->getParent();
    }
    return mainForm;
}

Form* formHolding(GUIElement* element)
{
    Form* form = asForm(element);
    return form ? form : findOwningForm(element);
}

Point toFormCoordinates(const GUIElement* element, int atX, int atY)
{
    Point result { atX, atY };
    for (GUIElement* current = element->getParent(); current && !asForm(current);
         current = current->getParent()) {
        Point offset = current->getPosition();
        result.x += offset.x;
        result.y += offset.y;
    }
    return result;
}

void destroyAllFormWindows()
{
    for (GUIElement* element : elements)
        if (Form* form = asForm(element); form && form->isCreated())
            form->destroyWindow();
}

void removeChildren(int32_t containerId)
{
    for (GUIElement* element : collectChildren(containerId)) {
        std::string kind = element->getKind();
        if (kind == panelKind) {
            for (GUIElement* inner : collectChildren(element->getId()))
                removeElement(inner);
        } else if (kind == menuBarKind) {
            for (GUIElement* menu : collectChildren(element->getId())) {
                if (menu->getKind() == menuKind)
                    for (GUIElement* item : collectChildren(menu->getId()))
                        removeElement(item);
                removeElement(menu);
            }
        }
        removeElement(element);
    }
}

namespace {

// The newest registered child element of the container, null when none is
// left.
GUIElement* newestChildOf(const GUIElement* container)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((*it)->isChild() && (*it)->getParent() == container)
            return *it;
    return nullptr;
}

} // namespace

// Parents are compared by reference, not by id: a container that was never
// created still has id 0, like every other element that was not.
void deleteChildren(const GUIElement* container)
{
    while (GUIElement* child = newestChildOf(container))
        delete child;
}
