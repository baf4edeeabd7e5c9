/*
 * Stores an element's geometry, colour, font and texts and passes changes on to virtual hooks. The
 * constructor registers the element; a derived create() makes it real later, and the created flag
 * then decides whether setters such as setSize also call their hook or just store the value.
 * Values set earlier are therefore left for create() to use. Parent links and ids are handled here
 * too, the ids coming from one shared counter.
 */
#include "GUIElement.h"

#include "Application.h"
#include "FontSpec.h"

#include <algorithm>

int32_t nextId = 0;

GUIElement::GUIElement(void* contextValue)
    : context(contextValue)
    , font(std::make_unique<FontSpec>())
{
    lastMouseUp.now();
    addElement(this);
}

// Defaulted here because the header only declares FontSpec, and unique_ptr needs the complete type
// to delete it.
GUIElement::~GUIElement() = default;

void GUIElement::assignId()
{
    // A second call keeps the id and at most re-applies the font.
    if (id == 0) {
        ++nextId;
        id = nextId;
        if (tag == 0)
            tag = static_cast<uint64_t>(id);
    }
    if (created)
        applyFont();
}

void GUIElement::setParent(GUIElement* element)
{
    // Must run before parent is overwritten, or the old list would keep the element. Setting the
    // same parent again moves the element to the end, so it counts as the newest.
    if (child && parent)
        parent->removeFromChildren(this);
    parent = element;
    if (child && parent)
        parent->children.push_back(this);
}

void GUIElement::removeFromChildren(GUIElement* element)
{
    auto found = std::find(children.begin(), children.end(), element);
    if (found != children.end())
        children.erase(found);
}

Form* GUIElement::findOwningForm() const
{
    // Without the :: the name would find this member, not the free function.
    return ::findOwningForm(this);
}

Point GUIElement::toFormCoordinates(int atX, int atY) const
{
    return ::toFormCoordinates(this, atX, atY);
}

int GUIElement::getWidth()
{
    return width;
}

int GUIElement::getActualWidth()
{
    return width;
}

int GUIElement::getHeight()
{
    return height;
}

int GUIElement::getActualHeight()
{
    return height;
}

Point GUIElement::getPosition()
{
    return { x, y };
}

Size GUIElement::getSize()
{
    return { width, height };
}

Size GUIElement::getExtent()
{
    return getSize();
}

void GUIElement::setSize(int newWidth, int newHeight)
{
    // An unchanged size never reaches applySize; setPosition has no such test.
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    if (created)
        applySize();
}

void GUIElement::setPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    if (created)
        applyPosition();
}

void GUIElement::moveTo(int newX, int newY)
{
    // moveTo(-5, 20) goes to (0, 20), while setPosition keeps negative values.
    setPosition(newX < 0 ? 0 : newX, newY < 0 ? 0 : newY);
}

void GUIElement::setPositionPoint(Point point)
{
    setPosition(point.x, point.y);
}

void GUIElement::setBackColor(int64_t color)
{
    backColor = color;
    if (created)
        paint();
}

int64_t GUIElement::getBackColor()
{
    return backColor;
}

void GUIElement::show()
{
    if (!created)
        create();
    visible = true;
}

void GUIElement::showWindow()
{
    show();
}

void GUIElement::hide()
{
    if (created)
        visible = false;
}

bool GUIElement::isVisible()
{
    return visible;
}

bool GUIElement::isCreated()
{
    return created;
}

void GUIElement::reserved1()
{
}

void GUIElement::setEnabled(bool value)
{
    enabled = value;
}

bool GUIElement::isEnabled()
{
    return enabled;
}

void GUIElement::attach(GUIElement* element)
{
    if (created && element && element->getTagPtr())
        applyAttach(element);
}

void GUIElement::bringToFront()
{
    if (created)
        applyRaise();
}

void GUIElement::bringToFront2()
{
    bringToFront();
}

void GUIElement::sendToBack()
{
    if (created)
        applyLower();
}

void GUIElement::setName(const std::string& text)
{
    name = text;
}

std::string GUIElement::getName()
{
    return name;
}

void GUIElement::setFont(const FontSpec& spec)
{
    *font = spec;
    if (created)
        applyFont();
}

FontSpec& GUIElement::getFont()
{
    return *font;
}

bool GUIElement::isTabStop()
{
    return tabStop;
}

bool GUIElement::isAutoRepaint()
{
    return autoRepaint;
}

bool GUIElement::isChild()
{
    return child;
}

bool GUIElement::containsPoint(Point point)
{
    // Both edges count: with x 100 and width 100, 100 to 200 are inside. created is tested as
    // well, since show sets visible even if create gave up.
    return created && visible && x <= point.x && point.x <= x + width && y <= point.y
        && point.y <= y + height;
}

void GUIElement::setCaption(const std::string& text)
{
    caption = text;
}

std::string GUIElement::getCaption()
{
    return caption;
}

std::string GUIElement::getText()
{
    return getCaption();
}
