// The check box and the option group against the X server, clicked and keyed
// through the event loop's dispatch; their glyphs are read back pixel by
// pixel.
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "toolkit/Application.h"

#include <X11/keysym.h>
#include <memory>

namespace {

// Global because the click callback is a plain function and can carry no state of its own.
int clicks = 0;
void countClick(GUIElement*)
{
    ++clicks;
}

class CheckOptionTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // Starts each test from zero, since the counter outlives the fixture.
        clicks = 0;
    }
    // A whole keystroke; each half is dispatched before the next is sent.
    void type(Keysym keysym)
    {
        pressKey(keysym);
        releaseKey(keysym);
    }
};

// Check box at (10, 10): its glyph starts at (11, 11); glyph pixel (5, 8) is
// part of the tick, (3, 3) part of the face.
constexpr int boxX = 10, boxY = 10;

class CheckBoxTest : public CheckOptionTest {
protected:
    CheckBox* makeBox(bool active = true)
    {
        box.reset(new CheckBox(form, "Sound"));
        box->setOnClick(countClick);
        // Set before show(), so a disabled box is drawn grey from its first paint.
        box->setActive(active);
        box->setPosition(boxX, boxY);
        box->setSize(150, 30);
        box->show();
        return box.get();
    }
    // Box corner, plus one for the glyph's offset, plus the glyph pixel: (16, 19).
    uint32_t tickPixel() const { return pixel(boxX + 1 + 5, boxY + 1 + 8); }
    uint32_t facePixel() const { return pixel(boxX + 1 + 3, boxY + 1 + 3); }
    void TearDown() override
    {
        // The box goes before the base class takes down the form it was built on.
        box.reset();
        CheckOptionTest::TearDown();
    }
    std::unique_ptr<CheckBox> box;
};

TEST_F(CheckBoxTest, TwoClicksTurnTheTickOverAndBack)
{
    makeBox();
    EXPECT_EQ(tickPixel(), 0xFFFFFFu);
    // The point lies on the caption, right of the glyph, so the whole box reacts to a click and
    // not just its square.
    clickAt(60, 20);
    EXPECT_TRUE(box->isTicked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tickPixel(), 0x000000u);
    clickAt(60, 20);
    EXPECT_FALSE(box->isTicked());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(tickPixel(), 0xFFFFFFu);
    // The space bar does the same while the box has the focus.
    ASSERT_EQ(focusElement, box.get());
    // The clicks above gave the box the focus, which is where the key is sent.
    type(XK_space);
    EXPECT_TRUE(box->isTicked());
    EXPECT_EQ(clicks, 3);
}

TEST_F(CheckBoxTest, FocusIsADashedRectangleRoundTheCaption)
{
    makeBox();
    // The rectangle's top line runs from column 33 to 152, 120 pixels. More than 10 and fewer than
    // 120 black ones mean dashes.
    int left = boxX + 23, right = boxX + 150 - 8;
    EXPECT_EQ(countColour(left, boxY + 2, right - left + 1, 1, 0x000000), 0);
    clickAt(60, 20);
    int dashes = countColour(left, boxY + 2, right - left + 1, 1, 0x000000);
    EXPECT_GT(dashes, 10);
    EXPECT_LT(dashes, right - left + 1);
}

TEST_F(CheckBoxTest, DisabledBoxIsGreyAndIgnoresClicksAndSpace)
{
    makeBox(false);
    EXPECT_EQ(facePixel(), 0x9B9B9Bu);
    EXPECT_EQ(tickPixel(), 0x9B9B9Bu);
    clickAt(60, 20);
    // Tab passes a disabled box by; even with the focus put on it, it ignores
    // the space bar.
    type(XK_Tab);
    EXPECT_EQ(focusElement, nullptr);
    // Sets the focus by hand, since neither the click nor Tab gives it to a disabled box. Without
    // this the space bar would not reach the box and the check would prove nothing.
    focusElement = box.get();
    box->gotFocus();
    type(XK_space);
    EXPECT_FALSE(box->isTicked());
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(countColour(boxX + 26, boxY, 120, 30, CheckBox::disabledTextColor), 0);
    // The area starts 26 pixels in, past the glyph, so it measures the caption and its focus
    // rectangle alone.
    EXPECT_EQ(countColour(boxX + 26, boxY, 120, 30, 0x000000), 0);
    // Being disabled stops user input but not a call from the program.
    box->setTicked(true);
    EXPECT_EQ(tickPixel(), 0x424242u) << "the disabled tick is dark grey";
}

// Option group at (10, 60), three options 26 pixels apart; glyph pixel (8, 8)
// of an option is its dot, (0, 0) lies in the transparent surround.
constexpr int groupX = 10, groupY = 60;

class OptionBoxTest : public CheckOptionTest {
protected:
    OptionBox* makeGroup(int options = 3, int64_t back = -1)
    {
        group.reset(new OptionBox(form));
        group->setOnClick(countClick);
        group->setBackColor(back);
        // Options are added before show(), and their captions and values end in their index, so
        // the tests can tell which entry they got back.
        for (int i = 0; i < options; ++i)
            group->addItem("Option " + std::to_string(i), "v" + std::to_string(i));
        group->setPosition(groupX, groupY);
        // 30 is too low for three rows; the group ends up 3 x 26 = 78 high.
        group->setSize(150, 30);
        group->show();
        return group.get();
    }
    uint32_t dotPixel(int option) const
    {
        // For option 2 this is (19, 60 + 52 + 6 + 8) = (19, 126).
        return pixel(groupX + 1 + 8, groupY + 26 * option + 6 + 8);
    }
    void TearDown() override
    {
        // As with the check box, the group has to go before its form.
        group.reset();
        CheckOptionTest::TearDown();
    }
    std::unique_ptr<OptionBox> group;
};

TEST_F(OptionBoxTest, UpAndDownWrapAndEachSelectionFiresTheClick)
{
    makeGroup();
    EXPECT_EQ(group->getHeight(), 78) << "three rows of 26";
    type(XK_Tab);
    ASSERT_EQ(focusElement, group.get());
    type(XK_Up);
    EXPECT_EQ(group->getSelectedIndex(), 2) << "Up with nothing selected takes the last";
    type(XK_Down);
    EXPECT_EQ(group->getSelectedIndex(), 0) << "Down from the last wraps to the first";
    type(XK_Up);
    EXPECT_EQ(group->getSelectedIndex(), 2);
    // Space moves on like Down, so from the last option it wraps to the first.
    type(XK_space);
    EXPECT_EQ(group->getSelectedIndex(), 0);
    // Up, Down, Up and space make four; Tab only moves the focus.
    EXPECT_EQ(clicks, 4);
    // The dot is almost black, because pure black in the glyph is transparent and would show the
    // background.
    EXPECT_EQ(dotPixel(0), 0x010101u);
    EXPECT_EQ(dotPixel(2), 0xFFFFFFu);
}

TEST_F(OptionBoxTest, ClickSelectsTheRowUnderThePointerOrTheLast)
{
    makeGroup();
    // An offset of 60 falls in row 60 / 26 = 2, and the offset of 5 below falls in row 0.
    clickAt(groupX + 40, groupY + 60);
    EXPECT_EQ(group->getSelectedIndex(), 2);
    clickAt(groupX + 40, groupY + 5);
    EXPECT_EQ(group->getSelectedIndex(), 0);
    // The extra height leaves empty space below the options: offset 120 would be row 4 of 3.
    group->setSize(150, 130);
    clickAt(groupX + 40, groupY + 120);
    EXPECT_EQ(group->getSelectedIndex(), 2) << "below the last option the last is taken";
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(dotPixel(2), 0x010101u);
}

TEST_F(OptionBoxTest, RemovingTheSelectedLastOptionSelectsTheNewLast)
{
    makeGroup();
    ASSERT_TRUE(group->setSelectedIndex(2));
    EXPECT_TRUE(group->removeItem(2));
    EXPECT_EQ(group->itemCount(), 2);
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_EQ(dotPixel(1), 0x010101u);
    // Index 2 is now one past the end. Removal refuses it and negative indexes, and the entries
    // stay as they are.
    EXPECT_FALSE(group->removeItem(2));
    EXPECT_FALSE(group->removeItem(-1));
    EXPECT_FALSE(group->removeItem(-5));
    EXPECT_EQ(group->captionAt(7), "Option 1") << "past the end gives the last entry";
    // A negative index reads the last entry too, here index 1.
    EXPECT_EQ(group->valueAt(-3), "v1");
    EXPECT_FALSE(group->setSelectedIndex(2));
    // Selecting is not symmetric: an index past the end is refused, but a negative one is accepted
    // and selects the first option.
    EXPECT_TRUE(group->setSelectedIndex(-4));
    EXPECT_EQ(group->getSelectedIndex(), 0);
}

TEST_F(OptionBoxTest, GlyphSurroundShowsTheGroupBackground)
{
    makeGroup(3, 0x336699);
    // Glyph pixel (0, 0) of the first option; the next line reads the same pixel one row further
    // down.
    EXPECT_EQ(pixel(groupX + 1, groupY + 6), 0x336699u);
    EXPECT_EQ(pixel(groupX + 1, groupY + 26 + 6), 0x336699u);
    // A new background shows through as well: the cached glyphs keep their
    // transparent black.
    group->setBackColor(0x993366);
    EXPECT_EQ(pixel(groupX + 1, groupY + 6), 0x993366u);
    EXPECT_EQ(pixel(groupX + 1, groupY + 2 * 26 + 6), 0x993366u);
}

TEST_F(OptionBoxTest, DisabledGroupIsGreyAndTakesNoInput)
{
    makeGroup();
    group->setActive(false);
    EXPECT_EQ(pixel(groupX + 1 + 6, groupY + 6 + 6), 0x9B9B9Bu) << "grey face";
    clickAt(groupX + 40, groupY + 30);
    type(XK_Tab);
    EXPECT_EQ(focusElement, nullptr) << "Tab passes a disabled group by";
    // Forced as in the check box test, so that the keys are refused by the group and not merely
    // lost.
    focusElement = group.get();
    group->gotFocus();
    type(XK_Down);
    type(XK_space);
    // -1 means that nothing is selected, the state a new group starts in.
    EXPECT_EQ(group->getSelectedIndex(), -1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(countColour(groupX + 28, groupY, 120, 78, OptionBox::disabledTextColor), 0);
}

} // namespace
