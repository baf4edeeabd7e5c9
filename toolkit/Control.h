// Control: the behaviour that most child controls share, written once.
//   show / showWindow: create when not created, mark visible, then paint.
//   hide (only when created): erase the whole width x height rectangle with
//     the inherited background colour, then mark hidden and not created, so
//     the next show runs create again.
//   setSize / setPosition: when created, hide (erasing the old rectangle),
//     store, show; otherwise only store.
//   paint: nothing while a form's load notification runs or before create;
//     otherwise opens a drawing surface on the owning form and hands it, with
//     the control's position in the form's window, to paintOn.
// A control draws itself by overriding paintOn. A control that departs from
// this overrides the operation concerned.
#pragma once

#include "toolkit/Child.h"

class DrawingSurface;

class Control : public Child {
public:
    explicit Control(GUIElement* parentElement = nullptr);

    void setSize(int newWidth, int newHeight) override;
    void setPosition(int newX, int newY) override;
    void show() override;
    void showWindow() override;
    void hide() override;
    // Hides the control without painting the background over it, for an
    // owner that knows those pixels show the background already (the window
    // has just been cleared and nothing is drawn on it yet).
    void hideWithoutErasing();
    void paint() override;

    // The background a control shows where it draws nothing: the parent's
    // colour, else the owning form's, else defaultBackColor.
    int64_t inheritedBackColor() const;
    // The control's own position in its form's window.
    Point windowPosition() const;

protected:
    // False while creatingForm is set or the control is not created.
    bool readyToPaint() const;
    // Draws the control; at is its position in the form's window. Empty here.
    virtual void paintOn(DrawingSurface& surface, Point at);
};
