// ProgressBar: how far a value has come between a minimum and a maximum, as a
// blue bar growing from the left inside an optional one-pixel sunken border.
// It takes no input and is no tab stop. Hiding erases the bar but leaves it
// created, so showing it again only repaints. maximum must be greater than
// minimum.
#pragma once

#include "toolkit/Control.h"

class ProgressBar : public Control {
public:
    ProgressBar(GUIElement* parentElement, int minimumValue, int maximumValue);

    void hide() override;
    void create() override;

    // Stores v clamped to [minimum, maximum] and repaints, unless v is the
    // current progress.
    void setProgress(int v);
    int getProgress() const { return progress; }
    void setBorder(bool value);
    bool hasBorder() const { return border; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }

    static constexpr int barColor = 0x0000FF;

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    int minimum;
    int maximum;
    int progress;
    bool border = true;
};
