// The progress bar against the X server: the width of its blue part, its
// border, and hiding that keeps it created.
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/ProgressBar.h"

#include <memory>

namespace {

class ProgressBarTest : public ControlFixture {
protected:
    static constexpr int barX = 20, barY = 30;
    ProgressBar* makeBar(int minimum, int maximum)
    {
        bar.reset(new ProgressBar(form, minimum, maximum));
        bar->setPosition(barX, barY);
        bar->show();
        return bar.get();
    }
    PixelBox blue() const { return colourBox(barX, barY, 190, 25, ProgressBar::barColor); }
    void TearDown() override
    {
        bar.reset();
        ControlFixture::TearDown();
    }
    std::unique_ptr<ProgressBar> bar;
};

TEST_F(ProgressBarTest, BluePartGrowsFromTheLeft)
{
    struct Case {
        int minimum, maximum, progress;
        int blueWidth; // 0 = no blue at all
        int shownProgress;
    };
    const Case cases[] = {
        { 0, 100, 50, 93, 50 }, // int(188 x 0.5) - 1
        { 0, 100, 0, 0, 0 }, // at the minimum
        { 0, 100, 150, 187, 100 }, // clamped to a full bar
        { 10, 20, 15, 93, 15 }, // half full
        { 0, 100, 1, 0, 1 }, // a bar of one pixel is not drawn
    };
    for (const Case& c : cases) {
        makeBar(c.minimum, c.maximum);
        EXPECT_EQ(bar->getWidth(), 190);
        bar->setProgress(c.progress);
        EXPECT_EQ(bar->getProgress(), c.shownProgress) << c.progress;
        PixelBox box = blue();
        if (c.blueWidth == 0) {
            EXPECT_TRUE(box.empty()) << c.progress;
            continue;
        }
        EXPECT_EQ(box.left, barX + 1) << c.progress;
        EXPECT_EQ(box.right - box.left + 1, c.blueWidth) << c.progress;
        EXPECT_EQ(box.top, barY + 1) << c.progress;
        EXPECT_EQ(box.bottom - box.top + 1, 25 - 3) << c.progress;
    }
}

TEST_F(ProgressBarTest, SunkenBorderAndHidingThatKeepsTheBarCreated)
{
    makeBar(0, 10);
    EXPECT_EQ(pixel(barX, barY + 10), 0x000000u);
    EXPECT_EQ(pixel(barX + 100, barY), 0x000000u);
    EXPECT_EQ(pixel(barX + 189, barY + 10), 0xFFFFFFu);
    EXPECT_EQ(pixel(barX + 100, barY + 24), 0xFFFFFFu);
    bar->setBorder(false);
    EXPECT_EQ(pixel(barX, barY + 10), 0xAAAAAAu);

    bar->setProgress(5);
    bar->hide();
    EXPECT_TRUE(bar->isCreated());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(countColour(barX, barY, 191, 26, static_cast<uint32_t>(background)), 191 * 26);
    bar->show();
    EXPECT_EQ(blue().right - blue().left + 1, 93);
}

} // namespace
