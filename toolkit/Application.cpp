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
        if (form->getWindow() == window || form->getDrawingWindow() == window)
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

void collectChildrenInto(const GUIElement* container, std::vector<GUIElement*>& result)
{
    for (GUIElement* element : container->getChildren()) {
        result.push_back(element);
        if (element->getKind() == panelKind)
            collectChildrenInto(element, result);
    }
}

} // namespace

std::vector<GUIElement*> collectChildren(const GUIElement* container)
{
    std::vector<GUIElement*> result;
    collectChildrenInto(container, result);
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

GUIElement* findChildAt(const GUIElement* container, Point point)
{
    for (GUIElement* element : container->getChildren()) {
        if (!element->isCreated() || !element->isVisible() || !element->isEnabled())
            continue;
        if (element->getKind() == panelKind) {
            Point offset = element->getPosition();
            GUIElement* inner
                = findChildAt(element, { point.x - offset.x, point.y - offset.y });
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

void removeChildren(const GUIElement* container)
{
    for (GUIElement* element : collectChildren(container)) {
        std::string kind = element->getKind();
        if (kind == panelKind) {
            for (GUIElement* inner : collectChildren(element))
                removeElement(inner);
        } else if (kind == menuBarKind) {
            for (GUIElement* menu : collectChildren(element)) {
                if (menu->getKind() == menuKind)
                    for (GUIElement* item : collectChildren(menu))
                        removeElement(item);
                removeElement(menu);
            }
        }
        removeElement(element);
    }
}

// Each child leaves the container's list in its destructor.
void deleteChildren(const GUIElement* container)
{
    while (!container->getChildren().empty())
        delete container->getChildren().back();
}
