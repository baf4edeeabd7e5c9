// The Rules page on its own, over a plain owner: its two framed texts side
// by side and its Close button, drawn where the layout puts them, and every
// way of closing it through the real event loop.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "dialogs/FormRules.h"

#include <X11/keysym.h>

namespace {

// Keeps the page and its owner for one test, and is also the base of the parameterised closing
// tests below.
class RulesTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = std::make_unique<RecordingOwner>(ownerLeft, ownerTop, 800, 600);
    }
    void TearDown() override
    {
        // The page holds a raw pointer to its owner from construction, so it is destroyed before
        // the owner.
        page.reset();
        DialogTest::TearDown();
        owner.reset();
    }

    // The table's sequence on F1.
    FormRules* open()
    {
        page = std::make_unique<FormRules>(owner.get());
        page->setDisplay(&testConnection());
        page->show();
        return page.get();
    }

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<FormRules> page;
};

// A 740 x 540 page: the rules at the left, the 250 wide keys at the right,
// both 476 high with a margin of 12, the Close button centred below them.
TEST_F(RulesTest, TwoFramedTextsSideBySideAndACloseButton)
{
    open();
    EXPECT_TRUE(page->isDialog());
    EXPECT_EQ(page->getTitle(), "Rules");
    // The heights add up: margin 12, texts 476 and margin 12 put the button at 500, and its 28
    // plus a last margin of 12 make 540. The button is centred at (740 - 90) / 2 = 325.
    EXPECT_EQ(page->getSize(), (Size { 740, 540 }));
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_EQ(owner->getModalChild(), page.get());

    CellControl* rules = page->getRulesCell();
    CellControl* keys = page->getKeysCell();
    ButtonCustom* close = page->getCloseButton();
    EXPECT_EQ(rules->getPosition(), (Point { 12, 12 }));
    EXPECT_EQ(rules->getSize(), (Size { 504, 476 }));
    EXPECT_EQ(keys->getPosition(), (Point { 528, 12 }));
    EXPECT_EQ(keys->getSize(), (Size { 200, 476 }));
    EXPECT_EQ(close->getPosition(), (Point { 325, 500 }));
    EXPECT_EQ(close->getSize(), (Size { 90, 28 }));
    EXPECT_EQ(close->getCaption(), "Close");
    // The captions must equal the page's own texts; the two searches further down then check that
    // those texts mention a particular card and key.
    EXPECT_EQ(rules->getCaption(), FormRules::rulesText());
    EXPECT_EQ(keys->getCaption(), FormRules::keysText());
    EXPECT_NE(rules->getCaption().find("4 of coins"), std::string::npos);
    EXPECT_NE(keys->getCaption().find("F1"), std::string::npos);

    uint32_t rulesFrame = 0, rulesInside = 0, keysFrame = 0, keysInside = 0;
    bool textDrawn = false;
    // Pixels are read inside the script, while the window is up and has had time to paint. The
    // test must stop if the script fails, because the zero start values equal the black expected
    // of the frames.
    ASSERT_TRUE(runScript(owner.get(), { waitViewable(page.get()), idle(4), act([&] {
                                            FormRules* p = page.get();
                                            // The top left corner pixel of the rules cell, which
                                            // sits at 12, 12.
                                            rulesFrame = pixelOf(p, 12, 12);
                                            // Row 482 is still inside the cell, which ends at 12 +
                                            // 476 = 488, and lies close to its lower edge, where
                                            // the background is expected.
                                            rulesInside = pixelOf(p, 460, 482);
                                            keysFrame = pixelOf(p, 478, 12);
                                            keysInside = pixelOf(p, 722, 482);
                                            // The search starts at 14, two pixels in from the
                                            // cell's corner, so that the dark frame pixel at 12 is
                                            // not taken for text.
                                            textDrawn = hasColourIn(p, 14, 14, 450, 60, 0x000000);
                                        }) }));
    EXPECT_EQ(rulesFrame, 0x000000u) << "sunken: dark at the top left";
    EXPECT_EQ(keysFrame, 0x000000u);
    EXPECT_EQ(rulesInside, 0xFFFFFFu) << "white inside";
    EXPECT_EQ(keysInside, 0xFFFFFFu);
    EXPECT_TRUE(textDrawn) << "the rules are drawn in black";
}

// Runs the same closing check once for each entry of closeWays, with the owner and open() of the
// fixture above.
class RulesCloseTest : public RulesTest, public ::testing::WithParamInterface<CloseWay> { };

TEST_P(RulesCloseTest, ClosesReleasesTheOwnerAndReportsNothing)
{
    const CloseWay& way = GetParam();
    open();
    // The close button is looked up when the step runs, and the way is captured by reference,
    // which lasts as long as the test body.
    Step close = act([this, &way] { closeDialogBy(way, page.get(), page->getCloseButton()); });
    // Set by the last step, after the loop has had time to handle the close: the page must be gone
    // as a window while its object still exists for the checks below.
    bool closed = false;
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(page.get()), idle(3), close, idle(5),
            act([&] { closed = !page->isCreated() && page->getWindow() == 0; }) }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(page->isClosed());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), nullptr);
    // Unlike a dialog that asks something, the page gives its owner no answer, whichever way it is
    // closed.
    EXPECT_TRUE(owner->results.empty());
}

// The list is shared with the Scores tests, so a way added to closeWays is tried on both dialogs.
INSTANTIATE_TEST_SUITE_P(Ways, RulesCloseTest, ::testing::ValuesIn(closeWays), closeWayName);

} // namespace
