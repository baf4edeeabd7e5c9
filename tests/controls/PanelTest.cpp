/*
 * Shows panels and their children on a form and checks single pixels, whole lines and colour
 * counts read back from the window. Child positions are relative to the parent, so expected window
 * positions add up the offsets of each level. Some setters only store their value, and those tests
 * call paint() before looking; moving and resizing take effect at once. Show and hide are called
 * on the outer panel alone and must reach the nested elements.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"

using PanelTest = ControlFixture;

static const uint32_t white = 0xFFFFFF;
static const uint32_t black = 0x000000;
static const uint32_t panelBack = 0x408020;

// Panels are 160 x 100 at (20, 20).
static const int px = 20, py = 20, pw = 160, ph = 100;
// The last column and row inside the panel: 20 + 160 - 1 = 179 and 20 + 100 - 1 = 119.
static const int right = px + pw - 1, bottom = py + ph - 1;

static void place(PanelChildren& panel, int64_t back)
{
    panel.setPosition(px, py);
    panel.setSize(pw, ph);
    panel.setBackColor(back);
}

TEST_F(PanelTest, BordersFlatSunkenRaisedAndNone)
{
    PanelChildren panel(form);
    place(panel, panelBack);
    panel.show();
    // The fill covers one pixel less each way; no border is drawn.
    EXPECT_TRUE(rowIs(py, px, right - 1, panelBack));
    EXPECT_EQ(pixel(right, py + 5), background);
    EXPECT_EQ(pixel(px + 5, bottom), background);

    panel.setFlatBorder(true);
    EXPECT_TRUE(panel.hasBorder());
    panel.paint();
    EXPECT_TRUE(rowIs(py, px, right, black));
    EXPECT_TRUE(rowIs(bottom, px, right, black));
    EXPECT_TRUE(columnIs(px, py, bottom, black));
    EXPECT_TRUE(columnIs(right, py, bottom, black));
    // The border is one pixel thick, so the next pixel inwards still has the panel's colour.
    EXPECT_EQ(pixel(px + 1, py + 1), panelBack);

    struct Case {
        bool sunken;
        uint32_t upperLeft, lowerRight;
    };
    for (Case c : { Case { true, black, white }, { false, white, black } }) {
        // Asking for the plain border must also switch off the flat one left from the step before.
        panel.setBorder(true);
        panel.setSunken(c.sunken);
        EXPECT_FALSE(panel.hasFlatBorder());
        panel.paint();
        // The top and left lines are checked one pixel short of the far corners, because those
        // corners belong to the right and bottom lines.
        EXPECT_TRUE(rowIs(py, px, right - 1, c.upperLeft)) << c.sunken;
        EXPECT_TRUE(columnIs(px, py, bottom - 1, c.upperLeft)) << c.sunken;
        EXPECT_TRUE(columnIs(right, py, bottom, c.lowerRight)) << c.sunken;
        EXPECT_TRUE(rowIs(bottom, px, right, c.lowerRight)) << c.sunken;
    }
}

TEST_F(PanelTest, CaptionAtTheTopLeftInItsColour)
{
    PanelChildren panel(form);
    place(panel, panelBack);
    panel.show();
    // The last column and row are left out: without a border the fill does not reach them, and the
    // form's colour there would count as ink.
    EXPECT_TRUE(inkBox(px, py, pw - 1, ph - 1, panelBack).empty());

    panel.setCaption("Score");
    panel.paint();
    PixelBox title = inkBox(px, py, pw - 1, ph - 1, panelBack);
    ASSERT_FALSE(title.empty());
    EXPECT_GE(title.left, px + 4);
    EXPECT_LE(title.left, px + 6);
    EXPECT_GE(title.top, py + 2);
    EXPECT_LT(title.bottom, py + 20);
    EXPECT_GT(countColour(px, py, pw, 20, black), 5);

    panel.setCaptionColor(0xFF0000);
    panel.paint();
    // No black may remain, so the paint has to clear the old caption before drawing the new one.
    EXPECT_EQ(countColour(px, py, pw, 20, black), 0);
    EXPECT_GT(countColour(px, py, pw, 20, 0xFF0000), 5);
}

// The imposed colour replaces each auto-repaint child's own at every paint.
TEST_F(PanelTest, ChildBackColorIsImposedOnTheChildren)
{
    PanelChildren panel(form);
    place(panel, panelBack);
    CellControl cell(&panel);
    cell.setPosition(10, 30);
    cell.setSize(60, 30);
    cell.setBackColor(0xFF0000);
    panel.show();
    EXPECT_EQ(pixel(px + 10 + 5, py + 30 + 5), 0xFF0000u);

    panel.setChildBackColor(0x0000FF);
    EXPECT_EQ(pixel(px + 10 + 5, py + 30 + 5), 0xFF0000u); // stored only
    panel.paint();
    EXPECT_EQ(pixel(px + 10 + 5, py + 30 + 5), 0x0000FFu);
    // The imposed colour is written into the cell itself; its own red is not kept.
    EXPECT_EQ(cell.getBackColor(), 0x0000FF);
}

TEST_F(PanelTest, HideErasesItsChildrenAndNestedPanels)
{
    PanelChildren panel(form);
    place(panel, panelBack);
    panel.setBorder(true);
    // Locals are destroyed in reverse order, so the children declared after a panel go before it
    // does.
    PanelChildren inner(&panel);
    inner.setPosition(20, 20);
    inner.setSize(100, 60);
    inner.setBackColor(0x804020);
    CellControl deepCell(&inner);
    deepCell.setPosition(5, 5);
    deepCell.setSize(50, 20);
    deepCell.setBackColor(0xFFFFFF);
    deepCell.setCaption("deep");
    ButtonCustom button(&panel, "B");
    button.setPosition(130, 70);
    button.setSize(25, 25);
    panel.show();
    EXPECT_TRUE(inner.isCreated());
    EXPECT_TRUE(deepCell.isVisible());
    // Offsets add up through both panels: 20 + 20 + 5 = 45 is the cell's left edge, and 3 more
    // steps inside it.
    EXPECT_EQ(pixel(px + 20 + 5 + 3, py + 20 + 5 + 3), white);
    EXPECT_EQ(pixel(px + 130, py + 70), white);

    panel.hide();
    for (GUIElement* element :
        std::initializer_list<GUIElement*> { &panel, &inner, &deepCell, &button }) {
        EXPECT_FALSE(element->isCreated()) << element->getKind();
        EXPECT_FALSE(element->isVisible()) << element->getKind();
    }
    // All 160 x 100 = 16000 pixels must be the form's again, so a leftover of a border or a child
    // fails the count.
    EXPECT_EQ(countColour(px, py, pw, ph, background), pw * ph);

    panel.show();
    EXPECT_TRUE(deepCell.isCreated());
    EXPECT_EQ(pixel(px + 20 + 5 + 3, py + 20 + 5 + 3), white);
}

// Moving or resizing a created panel erases it and its contents and shows
// them again in the new place; nothing is called on the children.
TEST_F(PanelTest, MovingACreatedPanelMovesItsChildren)
{
    PanelChildren panel(form);
    place(panel, panelBack);
    CellControl cell(&panel);
    cell.setPosition(10, 10);
    cell.setSize(40, 20);
    cell.setBackColor(0xFFFFFF);
    panel.show();
    Snapshot before = grab(px, py, pw, ph);

    panel.setPosition(px + 100, py + 60);
    // The old and new places overlap from (120, 80) on, so the erased area is probed at (35, 35)
    // and (25, 25), outside the overlap.
    EXPECT_EQ(pixel(px + 10 + 5, py + 10 + 5), background);
    EXPECT_EQ(pixel(px + 5, py + 5), background);
    Snapshot after = Snapshot(display, form->getWindow(), px + 100, py + 60, pw, ph);
    for (int y = 0; y < ph; y += 7)
        for (int x = 0; x < pw; x += 7)
            EXPECT_EQ(after.at(px + 100 + x, py + 60 + y), before.at(px + x, py + y))
                << x << "," << y;
    // The cell's stored position stays relative to the panel and does not change with the move.
    EXPECT_EQ(cell.getPosition(), (Point { 10, 10 }));

    // The panel now spans 60 x 40 from (120, 80). The point (220, 130) falls outside and is
    // erased, while the cell at (130, 90) still fits and is shown again.
    panel.setSize(60, 40);
    EXPECT_EQ(pixel(px + 100 + 100, py + 60 + 50), background);
    EXPECT_EQ(pixel(px + 100 + 10 + 5, py + 60 + 10 + 5), white);
}
