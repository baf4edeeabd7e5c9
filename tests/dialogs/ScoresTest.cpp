// The Scores dialog on its own, over a plain owner: the ten best with the
// marked entry, the statistics, the reset question it asks over itself (and
// only YES resets), and every way of closing it, through the real event loop.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormScores.h"
#include "toolkit/EventLoop.h"

#include <X11/keysym.h>

namespace {

// What the reset handler was called with.
struct Resets {
    int count = 0;
    Form* target = nullptr;
    FormScores* dialog = nullptr;
};
// The handler is a plain function with no access to the fixture, so it leaves its record in this
// variable.
Resets resets;

// Handed to setOnReset in open(). It only counts the call and keeps the two pointers, so a test
// can tell how often it ran and with what.
void noteReset(Form* target, FormScores* dialog)
{
    ++resets.count;
    resets.target = target;
    resets.dialog = dialog;
}

class ScoresTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The record outlives each test, so it is cleared here; a reset counted in one test would
        // otherwise show up in the next.
        resets = Resets();
        owner = std::make_unique<RecordingOwner>(ownerLeft, ownerTop, 800, 600);
    }
    void TearDown() override
    {
        // The dialog goes first because it was given raw pointers to the owner, both as its owner
        // and as the reset target.
        dialog.reset();
        DialogTest::TearDown();
        owner.reset();
    }

    // The table's sequence on F2: twelve entries, of which only ten show.
    FormScores* open(int markedPlace)
    {
        // Margins fall by 3 from 40: the tenth entry has 40 - 27 = 13, and the last two, with 10
        // and 7, are the ones that do not show.
        std::vector<ScoreEntry> entries;
        for (int i = 0; i < 12; ++i)
            entries.push_back({ 40 - 3 * i, "Player" + std::to_string(i + 1) });
        MatchStatistics statistics;
        // Won, lost and abandoned add up to the matches played: 4 + 2 + 1 = 7. The test of the
        // statistics column expects these nine values in this order.
        statistics.matchesPlayed = 7;
        statistics.matchesWon = 4;
        statistics.matchesLost = 2;
        statistics.matchesAbandoned = 1;
        statistics.handsPlayed = 31;
        statistics.handsTakenWhole = 3;
        statistics.largestMargin = 40;
        statistics.currentRun = 2;
        statistics.longestRun = 3;
        dialog = std::make_unique<FormScores>(owner.get());
        dialog->setEntries(entries, markedPlace);
        dialog->setStatistics(statistics);
        // The owner is passed as the target, which the reset test expects back in noteReset.
        dialog->setOnReset(noteReset, owner.get());
        dialog->show();
        return dialog.get();
    }

    // Takes the getter of a button, so one helper serves Reset and any other button of the dialog,
    // looked up when the step runs.
    Step click(ButtonCustom* (FormScores::*button)() const)
    {
        return act([this, button] { clickCentreOf(dialog.get(), (dialog.get()->*button)()); });
    }

    // Waits for the reset question, then answers it with its YES or NO.
    Step answerQuestion(bool yes)
    {
        // Returns false until the question is on the screen, so the script stays at this step
        // instead of clicking too early. The cast also gives null when no message box is open. yes
        // is captured by value because the step outlives this call.
        return [yes] {
            auto* box = dynamic_cast<FormMsgBox*>(currentMessageBox);
            if (!box || !isViewable(box))
                return false;
            clickCentreOf(box, yes ? box->getConfirmButton() : box->getNoButton());
            return true;
        };
    }

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<FormScores> dialog;
};

// Places count from 0, so the marked place 2 is the row that reads "3.", "Player3" and 40 - 6 =
// 34.
TEST_F(ScoresTest, ShowsTheTenBestWithTheMarkedOneAndTheStatistics)
{
    open(2);
    EXPECT_TRUE(dialog->isDialog());
    EXPECT_EQ(dialog->getTitle(), "Scores");
    EXPECT_EQ(dialog->getSize(), (Size { 440, 290 }));
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_EQ(owner->getModalChild(), dialog.get());
    EXPECT_EQ(dialog->getMarkedPlace(), 2);
    for (int place = 0; place < scoresPlaceCount; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(dialog->getPlaceCell(place)->getCaption(), std::to_string(place + 1) + ".");
        EXPECT_EQ(dialog->getNameCell(place)->getCaption(), "Player" + std::to_string(place + 1));
        EXPECT_EQ(dialog->getMarginCell(place)->getCaption(), std::to_string(40 - 3 * place));
        // Rows are 18 apart from 32 down, so place 2 starts at 32 + 36 = 68.
        EXPECT_EQ(dialog->getNameCell(place)->getPosition(), (Point { 42, 32 + 18 * place }));
        EXPECT_EQ(dialog->getNameCell(place)->getBackColor(), place == 2 ? 0xFFFF00 : 0xB7B7B7);
    }
    // One value for each row, from top to bottom, matching the statistics set in open(). A new row
    // needs its value here too, or its entry would be a null pointer.
    const char* const values[statisticsRowCount]
        = { "7", "4", "2", "1", "31", "3", "40", "2", "3" };
    for (int row = 0; row < statisticsRowCount; ++row)
        EXPECT_EQ(dialog->getStatisticsValue(row)->getCaption(), values[row]) << row;
    EXPECT_EQ(dialog->getStatisticsLabel(0)->getCaption(), "Matches played");
    EXPECT_EQ(dialog->getResetButton()->getCaption(), "Reset");
    EXPECT_EQ(dialog->getCloseButton()->getCaption(), "Close");

    uint32_t markedRow = 0, otherRow = 0;
    bool blackHeadings = false, whiteHeadingText = false;
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(4), act([&] {
             FormScores* d = dialog.get();
             // One pixel in from the corner of the name cell at 42, 68, so the cell's background
             // is read and not its text. The next line reads the same spot one row lower, where
             // nothing is marked.
             markedRow = pixelOf(d, 43, 32 + 18 * 2 + 1);
             otherRow = pixelOf(d, 43, 32 + 18 * 3 + 1);
             blackHeadings = pixelOf(d, 11, 11) == 0x000000 && pixelOf(d, 201, 11) == 0x000000;
             whiteHeadingText = hasColourIn(d, 10, 10, 170, 17, 0xFFFFFF);
         }) }));
    EXPECT_EQ(markedRow, 0xFFFF00u) << "the marked entry is yellow";
    EXPECT_EQ(otherRow, 0xB7B7B7u);
    EXPECT_TRUE(blackHeadings) << "both headings are black bars";
    EXPECT_TRUE(whiteHeadingText) << "with white captions";
}

// Reset asks over the dialog under its own id; NO leaves everything, YES
// calls the handler once with its target, and the dialog stays open.
TEST_F(ScoresTest, ResetAsksFirstAndOnlyYesResets)
{
    open(-1);
    // These start values differ from the expected ones, so each has to be set by the script. In
    // particular, -1 keeps a count that was never taken from passing as no resets.
    DialogId askedUnder = DialogId::NoId;
    Form* questionOwner = nullptr;
    bool dialogDisabledWhileAsked = false;
    int resetsAfterNo = -1;
    bool openAfterYes = false, dialogEnabledAfterYes = false;
    // The script asks twice: the first question is answered NO and the count is noted, the second
    // is answered YES. Both rounds run in one open dialog, so the NO must leave it usable.
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(2), click(&FormScores::getResetButton),
            [&] {
                auto* box = dynamic_cast<FormMsgBox*>(currentMessageBox);
                if (!box || !isViewable(box))
                    return false;
                // Noted while the question is open, since the expectations run only after it has
                // been answered.
                askedUnder = box->getDialogId();
                questionOwner = box->getOwner();
                dialogDisabledWhileAsked = !dialog->isEnabled();
                // A key for the dialog while the question is open closes nothing.
                pressKey(dialog.get(), XK_Escape);
                // Lets the script go on. The next steps still need the question to answer and the
                // dialog's Reset button to click, so they would fail if the key had closed either.
                return true;
            },
            idle(3), answerQuestion(false), idle(5), act([&] { resetsAfterNo = resets.count; }),
            click(&FormScores::getResetButton), idle(2), answerQuestion(true), idle(5), act([&] {
                openAfterYes = dialog->isCreated();
                dialogEnabledAfterYes = dialog->isEnabled();
            }) }));
    EXPECT_EQ(askedUnder, DialogId::ScoresReset);
    EXPECT_EQ(questionOwner, dialog.get());
    EXPECT_TRUE(dialogDisabledWhileAsked);
    // Read together with the next line: none after NO and one in the end, so the single call came
    // from YES.
    EXPECT_EQ(resetsAfterNo, 0);
    EXPECT_EQ(resets.count, 1);
    EXPECT_EQ(resets.target, owner.get());
    // The handler gets the dialog itself as well as the target, and both must be the very objects
    // of this test.
    EXPECT_EQ(resets.dialog, dialog.get());
    EXPECT_TRUE(openAfterYes);
    EXPECT_TRUE(dialogEnabledAfterYes);
    EXPECT_FALSE(owner->isEnabled()) << "the owner stays disabled under the dialog";
    EXPECT_TRUE(owner->results.empty()) << "the question answers the dialog, not its owner";
}

// Tries each entry of closeWays on the dialog, with the fixture's owner and its cleared reset
// record.
class ScoresCloseTest : public ScoresTest, public ::testing::WithParamInterface<CloseWay> { };

TEST_P(ScoresCloseTest, ClosesReleasesTheOwnerAndResetsNothing)
{
    const CloseWay& way = GetParam();
    open(0);
    Step close = act([this, &way] { closeDialogBy(way, dialog.get(), dialog->getCloseButton()); });
    // Checked in the last step of the script: the window must be gone, though the object lives on
    // in the fixture until TearDown.
    bool closed = false;
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(3), close, idle(5),
            act([&] { closed = !dialog->isCreated() && dialog->getWindow() == 0; }) }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), nullptr);
    // Closing must not run the reset handler, whichever way is used; SetUp cleared the count, so 0
    // covers this test alone.
    EXPECT_EQ(resets.count, 0);
    EXPECT_TRUE(owner->results.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ScoresCloseTest, ::testing::ValuesIn(closeWays), closeWayName);

} // namespace
