// A mapped form for control tests (FormFixture) with what they share: a count
// of pixels of one colour in an area, the box around the pixels that differ
// from a background, and real input through the X server (XTest) handed to
// the event loop's dispatch. Include after <gtest/gtest.h>.
#pragma once

#include "FormFixture.h"
#include "toolkit/Keys.h"

struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1; // empty when right < left
    bool empty() const { return right < left; }
};

class ControlFixture : public FormFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pixels of the colour in the area of the form's window.
    int countColour(int x, int y, int width, int height, uint32_t colour) const;
    // The smallest box holding every pixel of the area that is not back.
    PixelBox inkBox(int x, int y, int width, int height, uint32_t back) const;
    // The smallest box holding every pixel of the area that is colour.
    PixelBox colourBox(int x, int y, int width, int height, uint32_t colour) const;
    // True when the row (or column) from one end to the other is all colour.
    bool rowIs(int y, int fromX, int toX, uint32_t colour) const;
    bool columnIs(int x, int fromY, int toY, uint32_t colour) const;

    // Real input on the form's window, then every resulting event handed to
    // the loop's dispatch, as the loop does.
    void pressButtonAt(int x, int y);
    void releaseButtonAt(int x, int y);
    void clickAt(int x, int y);
    void pressKey(Keysym keysym);
    void releaseKey(Keysym keysym);
    void dispatchPendingEvents();
};
