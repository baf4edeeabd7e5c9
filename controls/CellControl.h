// CellControl: the label. A caption in a background colour, aligned left,
// right or centred and wrapped to the cell, optionally inside a one-pixel
// sunken border, with optional highlight colours, a "*" mark in the
// bottom-right corner and a picture. It takes no keyboard input and is not a
// tab stop; clicks reach the owner through the common handlers.
//
// Departures from the common control behaviour (Control.h): the background is
// the cell's own colour or 0xAAAAAA, never the parent's; hide erases with the
// form's colour; setSize and setPosition only store, and the owner repaints.
#pragma once

#include "toolkit/ServerImage.h"
#include "toolkit/Control.h"

#include <string>
#include <vector>

class CellControl : public Control {
public:
    explicit CellControl(GUIElement* parentElement);

    void setSize(int newWidth, int newHeight) override;
    void setPosition(int newX, int newY) override;
    void hide() override;
    void setCaption(const std::string& text) override;
    void create() override;

    // These repaint only when the value changes.
    void setTextAlign(int align); // 0 left, 1 right, 2 centred
    void setTextColor(int64_t colour);
    void setSunkenBorder(bool value);
    void setStarMark(bool value);
    // Stored and reported only: all text is drawn in the program font.
    void setFontName(const std::string& text);
    void setFontSize(int size);
    // These always repaint.
    void setHighlighted(bool value);
    void setHighlightTextColor(int64_t colour);
    void setHighlightBackColor(int64_t colour);
    // Lays the caption out by words (util/WordWrap.h) inside a margin of
    // this many pixels on every side, whole lines only; 0, the default,
    // leaves the wrapping to drawText at the cell's edge. Repaints.
    void setWordMargin(int margin);
    int getWordMargin() const { return wordMargin; }
    // The lines a caption is laid out in by words for a width, measured in
    // the font that draws them (with the cell's height, lines times
    // DrawingSurface::lineStep, and twice the margin, a caller sizes a cell
    // for its text).
    static std::vector<std::string> wordLines(
        DrawingSurface& surface, const std::string& text, int width);
    // The picture (not owned) is drawn at the given size, vertically centred;
    // align 0 left, 1 right, 2 centred.
    void setPicture(ServerImage* image, int imageWidth, int imageHeight, int align);

    int getTextAlign() const { return textAlign; }
    int64_t getTextColor() const { return textColor; }
    bool hasSunkenBorder() const { return sunkenBorder; }
    bool hasStarMark() const { return starMark; }
    std::string getFontName() const { return fontName; }
    int getFontSize() const { return fontSize; }
    bool isHighlighted() const { return highlighted; }

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    struct Box {
        int x, y, width, height;
    };
    Box textBox(Point at) const;
    int64_t cellBackColor() const;
    void drawStarMark(DrawingSurface& surface, const Box& box, int64_t ink, int64_t back);
    void drawPicture(DrawingSurface& surface, const Box& box);
    void drawWords(DrawingSurface& surface, const Box& box, int64_t ink, int64_t back);

    ServerImage* picture = nullptr;
    int pictureAlign = 1;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool starMark = false;
    std::string fontName = "Topaz";
    int fontSize = 8;
    int textAlign = 2;
    int wordMargin = 0;
    int64_t textColor = 0x000000;
    bool sunkenBorder = false;
    bool highlighted = false;
    int64_t highlightTextColor = 0x000000;
    int64_t highlightBackColor = 0xFFFF00;
};
