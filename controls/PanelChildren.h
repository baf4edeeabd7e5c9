// PanelChildren: the container. A filled rectangle with an optional border
// (a flat black outline or a bevel) and a small caption at its top left. The
// elements made with the panel as their parent (its contents, nested panels
// and their contents included) keep coordinates relative to it and show,
// hide, move and repaint with it.
//
// Departures from the common control behaviour (Control.h): show paints the
// panel and then shows its contents; hide hides the contents before erasing
// the panel. setSize and setPosition keep the common hide, store, show, so a
// created panel moves or resizes with its contents and no call on them.
#pragma once

#include "toolkit/Control.h"

#include <vector>

class PanelChildren : public Control {
public:
    explicit PanelChildren(GUIElement* parentElement);

    void show() override;
    void showWindow() override;
    void hide() override;
    void create() override;

    // -1 draws the caption in black.
    void setCaptionColor(int64_t colour);
    // Not -1: every paint of the panel gives its auto-repaint contents this
    // background first.
    void setChildBackColor(int64_t colour);
    // These store only; the next paint shows them.
    void setBorder(bool value); // a bevel, not flat
    void setFlatBorder(bool value); // turns the border on
    void setSunken(bool value); // turns the border on

    bool hasBorder() const { return border; }
    bool hasFlatBorder() const { return flatBorder; }
    bool isSunken() const { return sunken; }
    int64_t getCaptionColor() const { return captionColor; }
    int64_t getChildBackColor() const { return childBackColor; }
    // The contents, each nested panel followed by its own contents.
    std::vector<GUIElement*> contents() const;

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void drawBorder(DrawingSurface& surface, Point at);
    void paintContents();

    bool border = false;
    bool flatBorder = false;
    bool sunken = true;
    int64_t captionColor = -1;
    int64_t childBackColor = -1;
};
