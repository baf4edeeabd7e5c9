// Best scores and statistics as the table uses them: the summary box at the
// end of a match driven in process, the name prompt for a margin that enters
// the ten best, the Scores dialog behind F2 with its Reset and its keys, an
// abandoned match, and an unusable data folder.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/TextBoxCustom.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"
#include "records/MatchSummary.h"
#include "toolkit/EventLoop.h"
#include "util/Settings.h"
#include "util/WordWrap.h"

#include <X11/keysym.h>

#include <sys/stat.h>

namespace {

const char* const rankingPath = "Data/Velmarino/Score/Classifica.txt";

FormMsgBox* openBox()
{
    return dynamic_cast<FormMsgBox*>(currentMessageBox);
}

class TableScoresTest : public TableTest {
protected:
    // What lies in the working directory before the table starts.
    std::string rankingBeforeStart;
    // Puts a plain file where the game's data folder belongs. Folders cannot be made below a file,
    // whatever rights the process has, so the ranking cannot be written.
    bool dataFolderUnusable = false;

    // The files have to be in place before the base class creates the table, so derived fixtures
    // set the two fields above in their constructors and not in the test body.
    FormMain* makeTable() override
    {
        mkdir("Data", 0755);
        if (dataFolderUnusable)
            writeWholeFile("Data/Velmarino", "a file, not a folder");
        if (!rankingBeforeStart.empty()) {
            mkdir("Data/Velmarino", 0755);
            mkdir("Data/Velmarino/Score", 0755);
            writeWholeFile(rankingPath, rankingBeforeStart);
        }
        return TableTest::makeTable();
    }

    // Starts a match, puts the totals where the hand now dealt ends it, plays
    // the hand and presses Continue; returns the final totals.
    std::array<int, 4> playLastHand(const std::array<int, 4>& totals)
    {
        clickElement(table, table->getStartButton());
        // Set after START and before the hand is played, so the points of the hand are added to
        // them. The order is PC 1 to PC 3 and then the human, and low totals win: with 60, 70, 80,
        // 0 the human wins, with 0, 1, 2, 70 the human loses.
        table->getGame().matchTotals = totals;
        playOutHand();
        EXPECT_FALSE(table->getGame().handInProgress);
        // Copied before Continue moves the game on, so callers compare with the totals the match
        // ended on.
        const std::array<int, 4> final = table->getGame().matchTotals;
        clickElement(table, table->getContinueButton());
        return final;
    }

    // After the dialog exists its window may need several event rounds to become viewable, so up
    // to 100 are run. Null means that no dialog was made or that it is not shown, as with one
    // closed earlier, which the table still returns.
    FormNamePlayer* nameDialogShown()
    {
        FormNamePlayer* dialog = table->getNameDialog();
        if (dialog)
            for (int i = 0; i < 100 && !isViewable(dialog); ++i)
                pump();
        return dialog && isViewable(dialog) ? dialog : nullptr;
    }

    // Waits as nameDialogShown does, so a dialog that exists but is not on the screen also gives
    // null.
    FormScores* scoresShown()
    {
        FormScores* dialog = table->getScoresDialog();
        if (dialog)
            for (int i = 0; i < 100 && !isViewable(dialog); ++i)
                pump();
        return dialog && isViewable(dialog) ? dialog : nullptr;
    }

    // Counts occurrences of the text and not lines, so a line holding it twice adds 2. The search
    // resumes one character after each find.
    int logLinesWith(const std::string& text) const
    {
        const std::string log = readWholeFile(fakes->dir.file("log.txt"));
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

// A won match: status and applause first, then the summary, then the name
// prompt holding the last name, then the Scores dialog with the entry marked.
TEST_F(TableScoresTest, AWonMatchShowsTheSummaryAsksForANameAndListsIt)
{
    table->getOptions().lastPlayerName = "Anna";
    const std::array<int, 4> totals = playLastHand({ 60, 70, 80, 0 });
    EXPECT_EQ(table->getStatusCell()->getCaption(), "You won!!");
    // The player is a separate process, so its call is waited for before the list is read;
    // applause must be the last sound.
    fakes->waitForCalls(1);
    const std::vector<std::string> sounds = aplayCalls();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "aplay|Data/applauso.wav");

    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDialogId(), DialogId::MatchSummary);
    EXPECT_FALSE(box->isYesNo());
    EXPECT_EQ(box->getTitle(), "Match over");
    const MatchSummary summary = summariseMatch(totals);
    EXPECT_EQ(box->getMessageText(), summaryText(summary));
    EXPECT_EQ(table->getNameDialog(), nullptr) << "the name waits for the summary";
    clickElement(box, box->getConfirmButton());

    FormNamePlayer* name = nameDialogShown();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getNameBox()->getCaption(), "Anna");
    name->getNameBox()->setCaption("Bruno");
    clickElement(name, name->getOkButton());

    const std::string line = rankingLine(summary.margin, "Bruno") + "\n";
    EXPECT_EQ(readWholeFile(fakes->dir.file(rankingPath)), line) << "exactly one line";
    // A fresh object loaded from the settings proves that the name was stored, not just kept by
    // the table.
    GameOptions stored;
    stored.load();
    EXPECT_EQ(stored.lastPlayerName, "Bruno");

    FormScores* scores = scoresShown();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->getMarkedPlace(), 0);
    EXPECT_EQ(scores->getNameCell(0)->getCaption(), "Bruno");
    EXPECT_EQ(scores->getMarginCell(0)->getCaption(), std::to_string(summary.margin));
    // The marking is checked by colour, at a point 80 right and 3 below the cell's corner; the
    // same point one row down must not have it.
    const Point at = scores->getNameCell(0)->getPosition();
    EXPECT_EQ(pixelOf(scores, at.x + 80, at.y + 3), 0xFFFF00u) << "the new entry is marked";
    const Point second = scores->getNameCell(1)->getPosition();
    EXPECT_NE(pixelOf(scores, second.x + 80, second.y + 3), 0xFFFF00u);

    MatchStatistics reread;
    reread.load();
    EXPECT_EQ(reread.matchesPlayed, 1);
    EXPECT_EQ(reread.matchesWon, 1);
    EXPECT_EQ(reread.handsPlayed, 1);
    EXPECT_EQ(reread.largestMargin, summary.margin);
    EXPECT_EQ(reread.currentRun, 1);
    pressKey(scores, XK_Escape);
    pump();
    EXPECT_FALSE(isViewable(scores));
    EXPECT_TRUE(table->isEnabled());
}

TEST_F(TableScoresTest, ClosingTheNamePromptAddsNothing)
{
    playLastHand({ 60, 70, 80, 0 });
    ASSERT_NE(openBox(), nullptr);
    clickElement(openBox(), openBox()->getConfirmButton());
    FormNamePlayer* name = nameDialogShown();
    ASSERT_NE(name, nullptr);
    sendCloseRequest(name);
    pump();
    EXPECT_FALSE(isViewable(name));
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(readWholeFile(fakes->dir.file(rankingPath)), "");
    EXPECT_EQ(table->getScoresDialog(), nullptr);
}

// With the summary switched off the prompt follows the match end at once; a
// lost match asks nothing.
TEST_F(TableScoresTest, WithoutTheSummaryThePromptComesAtOnceAndALossAsksNothing)
{
    table->getOptions().showMatchSummary = false;
    playLastHand({ 60, 70, 80, 0 });
    EXPECT_EQ(openBox(), nullptr);
    FormNamePlayer* name = nameDialogShown();
    ASSERT_NE(name, nullptr);
    sendCloseRequest(name);
    pump();

    // The second match runs on the same table, so the win before it matters: the loss has to bring
    // currentRun from 1 back to 0.
    table->getOptions().showMatchSummary = true;
    const std::array<int, 4> totals = playLastHand({ 0, 1, 2, 70 });
    EXPECT_EQ(table->getStatusCell()->getCaption(), "You lost..");
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(openBox()->getMessageText(), summaryText(summariseMatch(totals)));
    // The text joins PC and its number with a no-break space, so a search with ordinary spaces
    // there would find nothing.
    const std::string nb(1, noBreakSpace);
    EXPECT_NE(openBox()->getMessageText().find(
                  "You lost: PC" + nb + "1, PC" + nb + "2 and PC" + nb + "3 had fewer points"),
        std::string::npos);
    // The closed dialog of the first match is still returned, so null cannot show that no prompt
    // came. An unchanged id can.
    const int32_t nameId = table->getNameDialog()->getId();
    clickElement(openBox(), openBox()->getConfirmButton());
    EXPECT_EQ(table->getNameDialog()->getId(), nameId) << "no new prompt after a loss";
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(table->getStatistics().matchesLost, 1);
    EXPECT_EQ(table->getStatistics().currentRun, 0);
}

TEST_F(TableScoresTest, CancelCountsTheMatchOnceAsAbandoned)
{
    // First a match is given up in mid-hand, then one after its hand was finished. Both count as
    // abandoned and neither as played, while only the second adds a hand.
    clickElement(table, table->getStartButton());
    abandonMatch();
    EXPECT_EQ(table->getStartButton()->getCaption(), "START");
    clickElement(table, table->getStartButton());
    playOutHand();
    abandonMatch();
    MatchStatistics reread;
    reread.load();
    EXPECT_EQ(reread.matchesAbandoned, 2);
    EXPECT_EQ(reread.matchesPlayed, 0);
    EXPECT_EQ(reread.handsPlayed, 1);
}

class TableScoresWithRankingTest : public TableScoresTest {
protected:
    TableScoresWithRankingTest()
    {
        // The middle line lacks the eight digits, space and name that an entry has; it is to be
        // skipped without losing the entry after it.
        rankingBeforeStart = "00000015 Zeno\ngarbage line\n00000004 Ada\n";
    }
};

class TableScoresWithUtf8RankingTest : public TableScoresTest {
protected:
    // The bytes C3 B2 are an o with a grave accent in UTF-8; the dialog is to show it as the
    // single Latin-1 byte F2.
    TableScoresWithUtf8RankingTest() { rankingBeforeStart = "00000090 Nicol\xC3\xB2\n"; }
};

// A name typed with a letter beyond ASCII goes through the X server into the
// name box, is written to the ranking file in UTF-8 and shown in the Scores
// dialog as the fonts draw it (Latin-1), beside a UTF-8 name the file held.
TEST_F(TableScoresWithUtf8RankingTest, ANameBeyondAsciiIsKeptInUtf8AndShownAsTyped)
{
    table->getOptions().lastPlayerName = "";
    const MatchSummary summary = summariseMatch(playLastHand({ 60, 70, 80, 0 }));
    // The held entry has 90, so a smaller margin puts the new one in second place, which the order
    // in the file and the marked place 1 rely on.
    ASSERT_LT(summary.margin, 90);
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    clickElement(box, box->getConfirmButton());
    FormNamePlayer* name = nameDialogShown();
    ASSERT_NE(name, nullptr);
    typeText(name, "Zo\xEB");
    pump();
    EXPECT_EQ(name->getNameBox()->getCaption(), "Zo\xEB");
    clickElement(name, name->getOkButton());

    EXPECT_EQ(readWholeFile(fakes->dir.file(rankingPath)),
        "00000090 Nicol\xC3\xB2\n" + rankingLine(summary.margin, "Zo\xC3\xAB") + "\n");
    FormScores* scores = scoresShown();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->getNameCell(0)->getCaption(), "Nicol\xF2");
    EXPECT_EQ(scores->getNameCell(1)->getCaption(), "Zo\xEB");
    EXPECT_EQ(scores->getMarkedPlace(), 1);
    pressKey(scores, XK_Escape);
    pump();
}

// F2 lists what the file held before the start, the line it cannot read
// left out; Return and Escape close; Reset asks, NO keeps, YES empties.
TEST_F(TableScoresWithRankingTest, F2ShowsTheRankingAndResetAsksFirst)
{
    // The table is already running, so the stored 3 is brought into its statistics by an explicit
    // load.
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsMatchesWon", "3"));
    table->getStatistics().load();
    for (KeySym key : { XK_Return, XK_Escape }) {
        SCOPED_TRACE(XKeysymToString(key));
        pressKey(table, XK_F2);
        pump();
        FormScores* scores = scoresShown();
        ASSERT_NE(scores, nullptr);
        EXPECT_EQ(scores->getTitle(), "Scores");
        EXPECT_FALSE(table->isEnabled());
        EXPECT_EQ(scores->getNameCell(0)->getCaption(), "Zeno");
        EXPECT_EQ(scores->getMarginCell(0)->getCaption(), "15");
        EXPECT_EQ(scores->getPlaceCell(1)->getCaption(), "2.");
        EXPECT_EQ(scores->getNameCell(1)->getCaption(), "Ada");
        EXPECT_EQ(scores->getNameCell(2)->getCaption(), "");
        // -1 means that no row is marked, as when the dialog is opened without a new entry.
        EXPECT_EQ(scores->getMarkedPlace(), -1);
        EXPECT_EQ(scores->getStatisticsLabel(1)->getCaption(), "Matches won");
        EXPECT_EQ(scores->getStatisticsValue(1)->getCaption(), "3");
        pressKey(scores, key);
        pump();
        EXPECT_FALSE(isViewable(scores));
        EXPECT_TRUE(table->isEnabled());
    }
    // The dialog was opened twice, yet the unreadable line is logged once.
    EXPECT_EQ(logLinesWith("ranking file"), 1);

    pressKey(table, XK_F2);
    pump();
    FormScores* scores = scoresShown();
    ASSERT_NE(scores, nullptr);
    clickElement(scores, scores->getResetButton());
    ASSERT_NE(openBox(), nullptr);
    EXPECT_TRUE(openBox()->isYesNo());
    EXPECT_EQ(openBox()->getTitle(), "Reset");
    clickElement(openBox(), openBox()->getNoButton());
    EXPECT_EQ(scores->getNameCell(0)->getCaption(), "Zeno");
    EXPECT_NE(readWholeFile(fakes->dir.file(rankingPath)), "");

    // YES must clear three places together: the rows shown, the ranking file and the stored
    // statistics, which then equal a freshly made object.
    clickElement(scores, scores->getResetButton());
    clickElement(openBox(), openBox()->getConfirmButton());
    EXPECT_TRUE(isViewable(scores)) << "the dialog stays, emptied";
    EXPECT_EQ(scores->getNameCell(0)->getCaption(), "");
    EXPECT_EQ(scores->getStatisticsValue(1)->getCaption(), "0");
    EXPECT_EQ(readWholeFile(fakes->dir.file(rankingPath)), "");
    MatchStatistics reread;
    reread.load();
    EXPECT_EQ(reread, MatchStatistics());
    clickElement(scores, scores->getCloseButton());
    EXPECT_FALSE(isViewable(scores));
    EXPECT_TRUE(table->isEnabled());
}

class TableScoresUnusableFolderTest : public TableScoresTest {
protected:
    TableScoresUnusableFolderTest() { dataFolderUnusable = true; }
};

TEST_F(TableScoresUnusableFolderTest, AWonMatchAsksNothingLogsOnceAndPlayGoesOn)
{
    playLastHand({ 60, 70, 80, 0 });
    ASSERT_NE(openBox(), nullptr);
    clickElement(openBox(), openBox()->getConfirmButton());
    // An entry could not be kept, so no name is asked for, though the same starting totals bring
    // the prompt when the folder is usable.
    EXPECT_EQ(table->getNameDialog(), nullptr);
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(logLinesWith("best scores"), 1);
    clickElement(table, table->getStartButton());
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");
    EXPECT_TRUE(table->getGame().handInProgress);
}

} // namespace
