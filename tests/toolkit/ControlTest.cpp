/*
 * Checks how a control paints, moves, resizes and hides on a form, by reading pixels back from the
 * X server. A small control paints one flat colour and counts its paints, so a test can tell a
 * skipped paint from one that drew the same pixels. Its calls go through the base class, which
 * decides when to create it, when to paint and which colour erases it.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "toolkit/Control.h"
#include "toolkit/DrawingSurface.h"

// A control that fills its whole rectangle with one colour and counts its
// paints.
class SwatchControl : public Control {
public:
    SwatchControl(GUIElement* parentElement, int64_t colour)
        : Control(parentElement)
        , colour(colour)
    {
    }
    // Only marks the control as created and visible; the painting that follows show is the base
    // class's work.
    void create() override
    {
        assignId();
        created = true;
        visible = true;
    }
    int paints = 0;

protected:
    void paintOn(DrawingSurface& surface, Point at) override
    {
        ++paints;
        // The surface fills one pixel less each way than the size it is given, hence the + 1: a
        // width of 5 at x 40 passes 6 and colours columns 40 to 44.
        surface.fillRectangle(at.x, at.y, width + 1, height + 1, 0, -1, colour);
    }

private:
    int64_t colour;
};

using ControlTest = FormFixture;

static const int64_t magenta = 0xFF00FF;

// Every pixel of the rectangle has the colour (and none of its edge beyond).
static bool filled(const Snapshot& shot, int x, int y, int w, int h, uint32_t colour)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            if (shot.at(column, row) != colour)
                return false;
    return true;
}

TEST_F(ControlTest, ShowPaintsAndMovingErasesTheOldPlace)
{
    SwatchControl swatch(form, magenta);
    swatch.setPosition(10, 10);
    swatch.setSize(20, 10);
    EXPECT_EQ(swatch.paints, 0); // not created: only stored
    swatch.show();
    EXPECT_TRUE(swatch.isCreated());
    EXPECT_TRUE(filled(grab(0, 0, 80, 60), 10, 10, 20, 10, magenta));

    swatch.setPosition(40, 30);
    // No paint is asked for here: setPosition alone has to erase the old place and draw the new
    // one.
    Snapshot moved = grab(0, 0, 80, 60);
    EXPECT_TRUE(filled(moved, 10, 10, 20, 10, background));
    EXPECT_TRUE(filled(moved, 40, 30, 20, 10, magenta));

    swatch.setSize(5, 5);
    Snapshot resized = grab(0, 0, 80, 60);
    EXPECT_TRUE(filled(resized, 40, 30, 5, 5, magenta));
    // The first column right of the shrunk control and, next, the first row below it; both were
    // magenta at the old size.
    EXPECT_EQ(resized.at(45, 30), background);
    EXPECT_EQ(resized.at(40, 35), background);
}

TEST_F(ControlTest, NoPaintWhileTheFormLoadsOrBeforeCreation)
{
    SwatchControl swatch(form, magenta);
    swatch.paint();
    EXPECT_EQ(swatch.paints, 0);
    swatch.show();
    // A flag shared by all forms, so it is cleared right after the paint it must suppress. The one
    // paint counted is the one from show.
    creatingForm = true;
    swatch.paint();
    creatingForm = false;
    EXPECT_EQ(swatch.paints, 1);
    swatch.hide();
    EXPECT_FALSE(swatch.isCreated());
    EXPECT_FALSE(swatch.isVisible());
    swatch.paint();
    EXPECT_EQ(swatch.paints, 1);
    swatch.show(); // create runs again
    EXPECT_TRUE(swatch.isCreated());
    EXPECT_EQ(swatch.paints, 2);
}

TEST_F(ControlTest, HideErasesTheWholeRectangleWithTheInheritedColour)
{
    // A colour of -1 means none set, so the search goes on from container to form to the default
    // grey.
    struct Case {
        const char* what;
        int64_t containerColour;
        int64_t formColour;
        uint32_t erased;
    };
    const Case cases[] = {
        { "the parent's colour", 0x00FF00, 0x203040, 0x00FF00 },
        { "the form's colour", -1, 0x405060, 0x405060 },
        { "the default colour", -1, -1, 0xAAAAAA },
    };
    for (const Case& c : cases) {
        Form* owner = openForm(400, 0, c.formColour);
        // A container without a window of its own, at (100, 100) of the form.
        SwatchControl container(owner, 0);
        // The container is never shown; it only lends its position and back colour to the swatch.
        container.setPosition(100, 100);
        container.setBackColor(c.containerColour);
        SwatchControl swatch(&container, magenta);
        swatch.setPosition(5, 5);
        swatch.setSize(6, 4);
        swatch.show();
        // The swatch's last pixel: 100 + 5 + 6 - 1 across and 100 + 5 + 4 - 1 down.
        EXPECT_EQ(readPixel(display, owner->getWindow(), 110, 108), magenta) << c.what;
        swatch.hide();
        Snapshot shot(display, owner->getWindow(), 100, 100, 20, 20);
        EXPECT_TRUE(filled(shot, 105, 105, 6, 4, c.erased)) << c.what;
        owner->hide();
    }
}
