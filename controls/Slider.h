// Slider: picks an integer between a minimum and a maximum on a horizontal or
// vertical track with one tick per value and a triangular thumb at the current
// value. The value follows the mouse while the left button is held (also when
// the pointer leaves the slider: the event loop sends a slider's motion to it
// while it has the focus), steps with the arrow keys and the space bar,
// wrapping at both ends (or stopping there, with setWrapsAround(false)), and
// every change made by the user is reported to the value-change handler and
// then to onChange. setValue reports nothing.
//
// Each paint fits the size to the range first: the track gets a whole number
// of pixels per value, at least eight. maximum must be greater than minimum.
#pragma once

#include "toolkit/Control.h"

#include <vector>

class Slider;

using ValueChangeHandler = void (*)(Slider* slider, int value);

class Slider : public Control {
public:
    Slider(GUIElement* parentElement, bool isVertical, int minimumValue, int maximumValue);

    // Overrides of the element interface, in slot order.
    void setSize(int newWidth, int newHeight) override;
    void setPosition(int newX, int newY) override;
    void mouseUp(Point point) override;
    void mouseDown(Point point) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;
    void mouseMove(int mouseX, int mouseY) override;
    void setFocusMark() override;
    void gotFocus() override;
    void lostFocus() override;
    void create() override;

    virtual void setActive(bool value);

    // Clamps to [minimum, maximum] and repaints; no handler fires.
    void setValue(int v);
    int getValue() const { return value; }
    void setLineColor(int colour);
    void setShowLabels(bool value);
    // A slider whose ends mean opposite things (a short and a long pause)
    // stops at them instead of jumping from one to the other.
    void setWrapsAround(bool value) { wrapsAround = value; }
    void setOnValueChange(ValueChangeHandler handler) { onValueChange = handler; }
    // onValueChange(slider, value), then onChange(slider).
    void fireValueChange();

    bool isVertical() const { return vertical; }
    bool isDragging() const { return dragging; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }
    // Window positions of the ticks from the minimum up, as the last paint
    // drew them.
    const std::vector<Point>& getTickPositions() const { return tickPositions; }

    static constexpr int shadowColor = 0xDDDDDD;
    static constexpr int disabledLineColor = 0x9B9B9B;

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    void normaliseSize();
    void paintVertical(DrawingSurface& surface, Point at, int64_t background, int line);
    void paintHorizontal(DrawingSurface& surface, Point at, int64_t background, int line);
    void paintFocus(DrawingSurface& surface, Point at, int line);
    void followPointer(Point point);
    void changeValue(int newValue);
    int64_t ownBackColor() const;

    bool showLabels = true;
    bool wrapsAround = true;
    bool dragging = false;
    int minimum;
    int maximum;
    int value;
    int lineColor = 0x000000;
    bool vertical;
    std::vector<Point> tickPositions;
    ValueChangeHandler onValueChange = nullptr;
};
