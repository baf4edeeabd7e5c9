// Our longer texts laid out by words, at display scales 1 to 3 and 1.8 (this test
// runs once in English and once with LANGUAGE=it): the match summary, the
// About box's freeware text and the two texts of the Rules page. Each line
// fits its cell whole, so nothing breaks inside a word or between a seat's
// name and its total, no line is left out, and on the screen the band
// inside each frame holds no ink.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/CellControl.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormRules.h"
#include "records/MatchSummary.h"
#include "rules/SeatName.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/EventLoop.h"
#include "util/ProgramInfo.h"
#include "util/Strings.h"
#include "util/Translation.h"
#include "util/WordWrap.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class Language : public ::testing::Environment {
public:
    void SetUp() override { setUpTranslation(); }
};
::testing::Environment* const language = ::testing::AddGlobalTestEnvironment(new Language);

// The band inside a frame that no ink may reach, in logical pixels.
constexpr int clearBand = 3;

class TextLayoutTest : public DialogTest, public ::testing::WithParamInterface<ScaleFactor> {
protected:
    void SetUp() override
    {
        setDisplayScale(GetParam());
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        owner = std::make_unique<RecordingOwner>(0, 0, 800, 600);
    }
    void TearDown() override
    {
        delete currentMessageBox;
        currentMessageBox = nullptr;
        dialogs.clear();
        owner.reset();
        DialogTest::TearDown();
        setDisplayScale(1);
    }

    // The cell's caption as it is laid out: every line fits whole and every
    // line finds room; the lines, for more checks.
    std::vector<std::string> expectWholeLines(Form* form, CellControl* cell)
    {
        DrawingSurface surface(form);
        const int margin = cell->getWordMargin();
        EXPECT_GT(margin, clearBand);
        const int width = cell->getWidth() - 2 - 2 * margin;
        const int height = cell->getHeight() - 2 - 2 * margin;
        const std::vector<std::string> lines
            = CellControl::wordLines(surface, cell->getCaption(), width);
        EXPECT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_TRUE(surface.lineFits(line, width)) << "cut inside a word: " << line;
        EXPECT_LE(static_cast<int>(lines.size()) * surface.lineStep(), height)
            << "lines left out: " << lines.size();
        return lines;
    }

    // On the screen: the band just inside the one-pixel frame is the
    // cell's background all round, and there is ink inside it.
    void expectInkInsideTheMargin(Form* form, CellControl* cell)
    {
        const Point at = cell->toFormCoordinates(cell->getPosition().x, cell->getPosition().y);
        const int x = toDevice(at.x + 1);
        const int y = toDevice(at.y + 1);
        const int width = toDevice(cell->getWidth() - 2);
        const int height = toDevice(cell->getHeight() - 2);
        XImage* image = XGetImage(display, form->getWindow(), x, y, static_cast<unsigned>(width),
            static_cast<unsigned>(height), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        const unsigned long back = XGetPixel(image, 0, 0);
        const int band = toDevice(clearBand);
        int stains = 0;
        int ink = 0;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const bool inBand
                    = row < band || column < band || row >= height - band || column >= width - band;
                if (XGetPixel(image, column, row) == back)
                    continue;
                if (inBand)
                    ++stains;
                else
                    ++ink;
            }
        XDestroyImage(image);
        EXPECT_EQ(stains, 0) << "ink in the margin of the cell at " << at.x << ", " << at.y;
        EXPECT_GT(ink, 0) << "no text in the cell at " << at.x << ", " << at.y;
    }

    // Runs the loop until the form is on the screen and painted, then acts.
    void whenShown(Form* form, std::function<void()> check)
    {
        ASSERT_TRUE(runScript(owner.get(), { waitViewable(form), idle(3), act(std::move(check)) }));
    }

    std::unique_ptr<RecordingOwner> owner;
    std::vector<std::unique_ptr<Form>> dialogs;
};

} // namespace

// Whoever passed 50, the totals and the result, worst cases included: all
// four over 50 and three computers below the player.
TEST_P(TextLayoutTest, TheMatchSummaryKeepsEachNameWithItsTotal)
{
    const std::array<int, seatCount> cases[] = { { 51, 52, 53, 54 }, { 60, 33, 52, 21 } };
    std::vector<Step> steps;
    for (const auto& totals : cases) {
        steps.push_back(act([this, totals] {
            showTextBox(DialogId::MatchSummary, owner.get(), summaryText(summariseMatch(totals)),
                _("Match over"));
        }));
        steps.push_back([] { return isViewable(currentMessageBox); });
        steps.push_back(idle(3));
        steps.push_back(act([this, totals] {
            FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox);
            ASSERT_NE(box, nullptr);
            const std::vector<std::string> lines = expectWholeLines(box, box->getMessageCell());
            for (Seat seat = 1; seat <= seatCount; ++seat) {
                const std::string total
                    = unbreakable(seatName(seat) + " " + intToString(totals[seatIndexOf(seat)]));
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.find(total) != std::string::npos; }))
                    << "parted: " << total;
            }
            expectInkInsideTheMargin(box, box->getMessageCell());
        }));
    }
    ASSERT_TRUE(runScript(owner.get(), steps));
}

TEST_P(TextLayoutTest, TheAboutTextStaysInsideItsFrame)
{
    FormAbout* about = new FormAbout(owner.get());
    dialogs.emplace_back(about);
    about->setDisplay(&testConnection());
    about->setBanner(nullptr, 164, 50);
    about->setProductLine("Velmarino 1.0.0.0");
    about->setNoticeLine(noticeLine);
    about->setAboutText(_(freewareText));
    about->setWebAddress(webAddress);
    about->show();
    whenShown(about, [&] {
        expectWholeLines(about, about->getAboutTextCell());
        expectInkInsideTheMargin(about, about->getAboutTextCell());
    });
}

TEST_P(TextLayoutTest, TheRulesTextsStayInsideTheirFrames)
{
    FormRules* rules = new FormRules(owner.get());
    dialogs.emplace_back(rules);
    rules->setDisplay(&testConnection());
    rules->show();
    whenShown(rules, [&] {
        for (CellControl* cell : { rules->getRulesCell(), rules->getKeysCell() }) {
            expectWholeLines(rules, cell);
            expectInkInsideTheMargin(rules, cell);
        }
    });
}

// The whole scales and a fraction, 1.8, the scale of a maximised table on a
// screen 1080 pixels high.
INSTANTIATE_TEST_SUITE_P(Scales, TextLayoutTest,
    ::testing::Values(
        ScaleFactor { 1, 1 }, ScaleFactor { 2, 1 }, ScaleFactor { 3, 1 }, ScaleFactor { 9, 5 }),
    [](const ::testing::TestParamInfo<ScaleFactor>& info) {
        return "scale" + std::to_string(info.param.numerator) + "_"
            + std::to_string(info.param.denominator);
    });
