#include "CellControl.h"

#include "controls/Bevel.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/ElementKinds.h"
#include "toolkit/Form.h"
#include "util/WordWrap.h"

#include <algorithm>

CellControl::CellControl(GUIElement* parentElement)
    : Control(parentElement)
{
    kind = cellKind;
    tabStop = false;
    autoRepaint = true;
}

// The id without the tag: an owner's tag set before creation stays, and
// otherwise the tag stays 0.
void CellControl::create()
{
    if (id == 0)
        id = ++nextId;
    created = true;
    visible = true;
}

// Size and position only store, even on screen: the owner repaints the area.
void CellControl::setSize(int newWidth, int newHeight)
{
    GUIElement::setSize(newWidth, newHeight);
}

void CellControl::setPosition(int newX, int newY)
{
    GUIElement::setPosition(newX, newY);
}

// The rectangle is erased with the form's colour, not the parent's.
void CellControl::hide()
{
    if (created) {
        Form* form = findOwningForm();
        int64_t colour
            = form && form->getBackColor() != -1 ? form->getBackColor() : defaultBackColor;
        DrawingSurface surface(form);
        Point at = windowPosition();
        surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, -1, colour);
    }
    GUIElement::hide();
    created = false;
}

void CellControl::setCaption(const std::string& text)
{
    if (text == caption)
        return;
    caption = text;
    paint();
}

void CellControl::setTextAlign(int align)
{
    if (align == textAlign)
        return;
    textAlign = align;
    paint();
}

void CellControl::setTextColor(int64_t colour)
{
    if (colour == textColor)
        return;
    textColor = colour;
    paint();
}

void CellControl::setSunkenBorder(bool value)
{
    if (value == sunkenBorder)
        return;
    sunkenBorder = value;
    paint();
}

void CellControl::setStarMark(bool value)
{
    if (value == starMark)
        return;
    starMark = value;
    paint();
}

void CellControl::setFontName(const std::string& text)
{
    if (text == fontName)
        return;
    fontName = text;
    paint();
}

void CellControl::setFontSize(int size)
{
    if (size == fontSize)
        return;
    fontSize = size;
    paint();
}

void CellControl::setHighlighted(bool value)
{
    highlighted = value;
    paint();
}

void CellControl::setHighlightTextColor(int64_t colour)
{
    highlightTextColor = colour;
    paint();
}

void CellControl::setHighlightBackColor(int64_t colour)
{
    highlightBackColor = colour;
    paint();
}

void CellControl::setWordMargin(int margin)
{
    wordMargin = std::max(0, margin);
    paint();
}

std::vector<std::string> CellControl::wordLines(
    DrawingSurface& surface, const std::string& text, int width)
{
    return wrapWords(
        text, [&surface, width](const std::string& line) { return surface.lineFits(line, width); });
}

void CellControl::setPicture(ServerImage* image, int imageWidth, int imageHeight, int align)
{
    picture = image;
    pictureWidth = imageWidth;
    pictureHeight = imageHeight;
    pictureAlign = align;
    paint();
}

CellControl::Box CellControl::textBox(Point at) const
{
    if (sunkenBorder)
        return { at.x + 1, at.y + 1, width - 2, height - 2 };
    return { at.x, at.y, width, height };
}

// The cell's own colour or the default grey; the parent's is not used.
int64_t CellControl::cellBackColor() const
{
    if (highlighted)
        return highlightBackColor;
    return backColor != -1 ? backColor : defaultBackColor;
}

// The text primitive clears the text box with the background; the cell fills
// nothing itself, so a box of 9 pixels or less in height stays unpainted.
void CellControl::paintOn(DrawingSurface& surface, Point at)
{
    Box box = textBox(at);
    int64_t back = cellBackColor();
    int64_t ink = highlighted ? highlightTextColor : textColor;
    if (sunkenBorder) {
        // White would vanish on a white cell, so that edge is black as well.
        int64_t lowerRight = back == bevelWhite ? bevelBlack : bevelWhite;
        drawBevel(surface, at.x, at.y, width, height, bevelBlack, lowerRight);
    }
    if (wordMargin > 0)
        drawWords(surface, box, ink, back);
    else
        surface.drawText(
            box.x, box.y, box.width, box.height, caption, ink, back, font.get(), textAlign);
    if (starMark)
        drawStarMark(surface, box, ink, back);
    if (picture)
        drawPicture(surface, box);
}

// The whole box is cleared, margin and all; drawText then sets the lines in
// the box inside the margin. A line that would not fit above its bottom is
// left out rather than drawn over the frame.
void CellControl::drawWords(DrawingSurface& surface, const Box& box, int64_t ink, int64_t back)
{
    surface.fillRectangle(box.x, box.y, box.width + 1, box.height + 1, 0, 0, back);
    const Box inner { box.x + wordMargin, box.y + wordMargin, box.width - 2 * wordMargin,
        box.height - 2 * wordMargin };
    std::vector<std::string> lines = wordLines(surface, caption, inner.width);
    const size_t room = static_cast<size_t>(std::max(1, inner.height / surface.lineStep()));
    if (lines.size() > room)
        lines.resize(room);
    surface.drawText(inner.x, inner.y, inner.width, inner.height, joinLines(lines), ink, back,
        font.get(), textAlign);
}

void CellControl::drawStarMark(DrawingSurface& surface, const Box& box, int64_t ink, int64_t back)
{
    int side = surface.lineHeight();
    surface.drawText(box.x + box.width - side, box.y + box.height - side - 4, side, side, "*", ink,
        back, font.get(), 2);
}

void CellControl::drawPicture(DrawingSurface& surface, const Box& box)
{
    int left = box.x + (box.width - pictureWidth) / 2;
    if (pictureAlign == 0)
        left = box.x + 3;
    else if (pictureAlign == 1)
        left = box.x + box.width - pictureWidth - 3;
    surface.putImage(
        left, box.y + (box.height - pictureHeight) / 2, pictureWidth, pictureHeight, picture);
}
