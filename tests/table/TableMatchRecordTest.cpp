// The running match kept on disk, on the real table: EXIT keeps it, the next
// start asks (focus on YES) and YES rebuilds the very table that was left,
// pixel for pixel, and the computers play on; NO counts the match as
// abandoned; a damaged record is set aside with one log line; CANCEL and the
// end of a match remove the record.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// Plays on the real table, replaces the table object with a new one and compares what comes back
// with what was there. look() copies the controls, the engine state and the window's pixels into a
// Table; restart() deletes the table, makes another on the same folder and has it offer the match
// it finds. A test therefore takes its snapshots and counters before restart(), answers the box
// that question() returns, and only then reads the new table. References into the old table, such
// as the one from getGame(), die with it.
const char* const recordPath = "Settings/Velmarino/Velmarino/Match.jsonl";

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// What the player sees and what the rules hold.
struct Table {
    std::array<bool, 44> visible {};
    std::array<std::string, 44> values {};
    std::string status;
    std::array<std::string, 4> totals;
    std::string startCaption;
    bool panelShown = false;
    // From here to trickComplete the values come from GameState, while those above are read from
    // the controls. A table that looks right but holds the wrong rules state is caught by these.
    std::array<int, 40> handCards {};
    std::array<bool, 40> inHand {};
    std::array<int, 4> trickCards {};
    std::array<int, 4> matchTotals {};
    int seatToPlay = 0;
    int cardsLeft = 0;
    bool trickComplete = false;
    // Rows of 800 follow one another, so the pixel at x, y has the index y * 800 + x and a full
    // picture holds 480000 values.
    std::vector<uint32_t> pixels;

    // "" when equal, else what differs first.
    std::string differenceFrom(const Table& other) const
    {
        for (int place = 0; place < 44; ++place)
            if (visible[place] != other.visible[place] || values[place] != other.values[place])
                return "card place " + std::to_string(place);
        if (status != other.status)
            return "the status line: " + status + " / " + other.status;
        if (totals != other.totals || startCaption != other.startCaption
            || panelShown != other.panelShown)
            return "the totals, the start button or the panel";
        if (pixels != other.pixels) {
            size_t count = 0;
            size_t first = 0;
            // Walking from the last pixel down leaves the lowest differing index in first. Index
            // 1610 is then reported as 10, 2, since 1610 % 800 is 10 and 1610 / 800 is 2.
            for (size_t i = pixels.size(); i-- > 0;)
                if (i >= other.pixels.size() || pixels[i] != other.pixels[i])
                    ++count, first = i;
            return std::to_string(count) + " pixels, the first at " + std::to_string(first % 800)
                + ", " + std::to_string(first / 800);
        }
        // Everything drawn has compared equal by now, so a difference found here can only lie in
        // the engine fields.
        return *this == other ? "" : "the rules' state";
    }

    // Each field takes part. A field added to Table has to be added here too, or a restart that
    // loses it would go unnoticed.
    bool operator==(const Table& other) const
    {
        return visible == other.visible && values == other.values && status == other.status
            && totals == other.totals && startCaption == other.startCaption
            && panelShown == other.panelShown && handCards == other.handCards
            && inHand == other.inHand && trickCards == other.trickCards
            && matchTotals == other.matchTotals && seatToPlay == other.seatToPlay
            && cardsLeft == other.cardsLeft && trickComplete == other.trickComplete
            && pixels == other.pixels;
    }
};

class TableMatchRecordTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The first paint of the first table on a server leaves its top-left
        // pixel as the server had it; an exposure paints it as every later
        // table has it.
        if (table)
            XClearArea(display, table->getWindow(), 0, 0, 0, 0, True);
    }

    // Painting has to be finished and the window on top before the picture is taken, because
    // XGetImage reads what is on the screen and parts covered by another window have no defined
    // contents.
    Table look()
    {
        raiseAndSettle();
        Table seen;
        for (int place = 0; place < 44; ++place) {
            seen.visible[place] = table->getCardView(place)->isVisible();
            seen.values[place] = table->getCardView(place)->valueText;
        }
        seen.status = table->getStatusCell()->getCaption();
        for (int i = 0; i < 4; ++i)
            seen.totals[i] = table->getTotalCell(i)->getCaption();
        seen.startCaption = table->getStartButton()->getCaption();
        seen.panelShown = table->getHandPanel()->isVisible();
        const GameState& game = table->getGame();
        seen.handCards = game.handCards;
        seen.inHand = game.inHand;
        seen.trickCards = game.trickCards;
        seen.matchTotals = game.matchTotals;
        seen.seatToPlay = game.seatToPlay;
        seen.cardsLeft = game.cardsLeft;
        seen.trickComplete = game.trickComplete;
        XImage* image = XGetImage(display, table->getWindow(), 0, 0, 800, 600, AllPlanes, ZPixmap);
        if (image) {
            // The mask keeps the low 24 bits, so that unused high bits in a pixel value cannot
            // make two equal pictures differ.
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    seen.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
            XDestroyImage(image);
        }
        return seen;
    }

    // The program ends (EXIT and YES, a kill: the record is on disk either
    // way) and starts again on the same folder.
    void restart()
    {
        // The box goes before the table, and its pointer is cleared so that question() cannot look
        // at a deleted form.
        delete currentMessageBox;
        currentMessageBox = nullptr;
        deleteRetiredForms();
        delete table;
        // Confirming EXIT leaves this flag set, and the new run must not begin with a stop already
        // asked for.
        stopRequested = false;
        table = makeTable();
        using namespace std::chrono;
        // Events are pumped until the banner picture is there, for five seconds at most; after
        // that the restart goes on without failing. The steady clock does not jump when the system
        // time is changed.
        const auto deadline = steady_clock::now() + seconds(5);
        while (!table->getAboutBannerPicture() && steady_clock::now() < deadline) {
            pump();
            std::this_thread::sleep_for(milliseconds(5));
        }
        // Without a handler the timer may run but cannot move the game, so the new table changes
        // only by the ticks a test makes itself and can be compared with a snapshot.
        table->getStepTimer()->setTickHandler(nullptr);
        raiseAndSettle();
        table->offerUnfinishedMatch();
        pump();
    }

    // Null stands for no box, for a box of another type and for one not yet created, so a test can
    // also use it to show that nothing was asked.
    FormMsgBox* question()
    {
        FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox);
        return box && box->isCreated() ? box : nullptr;
    }

    // START, the computers up to the human, the human's card, one computer
    // card after it: a trick half played.
    void playIntoTheHand()
    {
        clickElement(table, table->getStartButton());
        runComputerSeatsUntilHuman();
        clickPlace(legalHumanPlace());
        // 41 ticks are one pause at the default pace, enough for one computer card.
        ticks(41);
    }
};

TEST_F(TableMatchRecordTest, ExitKeepsTheMatchAndYesRebuildsTheTableExactly)
{
    playIntoTheHand();
    const Table left = look();
    // At least two of the 40 cards must be out, or the comparison would say little: with 38 left,
    // 40 - 38 is 2 and passes.
    ASSERT_GT(40 - left.cardsLeft, 1);
    const int abandoned = table->getStatistics().matchesAbandoned;

    clickElement(table, table->getExitButton());
    FormMsgBox* exit = question();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(
        exit->getMessageText(), "Do you really want to go exit?\nThe match is kept for next time.");
    clickElement(exit, exit->getConfirmButton());
    EXPECT_TRUE(stopRequested);
    EXPECT_EQ(table->getStatistics().matchesAbandoned, abandoned) << "the match is not given up";

    restart();
    FormMsgBox* resume = question();
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getDialogId(), DialogId::Resume);
    EXPECT_EQ(resume->getTitle(), "Resume");
    EXPECT_EQ(resume->getMessageText(), "Resume the unfinished match?");
    EXPECT_TRUE(resume->isYesNo());
    EXPECT_EQ(focusElement, resume->getConfirmButton()) << "the focus is on YES";
    clickElement(resume, resume->getConfirmButton());
    EXPECT_EQ(look().differenceFrom(left), "") << "the table is the one left";
    EXPECT_TRUE(table->getStepTimer()->isRunning()) << "the computers play on";

    // The match goes on by the rules, and the record with it.
    playOutHand();
    EXPECT_FALSE(table->getGame().handInProgress);
    EXPECT_TRUE(table->getHandPanel()->isVisible());
    // This restart falls between two hands, so YES has to bring back the score panel, and CONTINUE
    // then starts the next hand.
    restart();
    ASSERT_NE(question(), nullptr);
    clickElement(question(), question()->getConfirmButton());
    EXPECT_TRUE(table->getHandPanel()->isVisible()) << "the score panel of the hand is back";
    EXPECT_EQ(table->getStatusCell()->getCaption(), "End hand");
    clickElement(table, table->getContinueButton());
    EXPECT_TRUE(table->getGame().handInProgress);
}

// A trick whose fourth card a computer put down is on the table at the
// restart, and the step collects it.
TEST_F(TableMatchRecordTest, APendingTrickIsBackAndCollected)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    // The bound is 2460 passes, or 60 pauses of 41 ticks, so the loop ends even if no trick is
    // completed. A human turn uses up one pass.
    for (int i = 0; i < 41 * 60 && !game.trickComplete; ++i) {
        if (game.seatToPlay == humanSeat)
            clickPlace(legalHumanPlace());
        else
            table->timerTick();
    }
    ASSERT_TRUE(game.trickComplete);
    const Table left = look();
    restart();
    ASSERT_NE(question(), nullptr);
    clickElement(question(), question()->getConfirmButton());
    EXPECT_EQ(look().differenceFrom(left), "");
    ticks(41);
    EXPECT_FALSE(table->getGame().trickComplete);
    // Collecting a trick plays no card, so the count is still that of the snapshot.
    EXPECT_EQ(table->getGame().cardsLeft, left.cardsLeft);
    EXPECT_TRUE(exists(recordPath));
}

TEST_F(TableMatchRecordTest, NoCountsTheMatchAsAbandonedAndStartsAfresh)
{
    playIntoTheHand();
    const int abandoned = table->getStatistics().matchesAbandoned;
    restart();
    ASSERT_NE(question(), nullptr);
    clickElement(question(), question()->getNoButton());
    // The count was read from the old table and is compared on the new one, so it has to survive
    // the restart as well as grow by one.
    EXPECT_EQ(table->getStatistics().matchesAbandoned, abandoned + 1);
    EXPECT_FALSE(exists(recordPath));
    EXPECT_EQ(table->getStartButton()->getCaption(), "START");
    EXPECT_FALSE(table->getGame().matchInProgress);
    restart();
    EXPECT_EQ(question(), nullptr) << "nothing is offered twice";
}

TEST_F(TableMatchRecordTest, CancelAndTheEndOfAMatchRemoveTheRecord)
{
    restart();
    EXPECT_EQ(question(), nullptr) << "no record, no question";
    clickElement(table, table->getStartButton());
    ASSERT_TRUE(exists(recordPath));
    // rfind with position 0 can match only at the very start, which makes this a test of how the
    // record begins.
    EXPECT_EQ(readWholeFile(recordPath).rfind("{\"type\":\"deal\",\"match\":1,\"hand\":1,", 0), 0u);
    abandonMatch();
    EXPECT_FALSE(exists(recordPath));

    clickElement(table, table->getStartButton());
    playOutHand();
    ASSERT_TRUE(exists(recordPath));
    // A total set by hand makes the next CONTINUE end the match, without playing more hands.
    table->getGame().matchTotals[0] = 60;
    clickElement(table, table->getContinueButton());
    EXPECT_FALSE(table->getGame().matchInProgress);
    EXPECT_FALSE(exists(recordPath));
}

TEST_F(TableMatchRecordTest, ADamagedRecordIsSetAsideWithOneLogLine)
{
    playIntoTheHand();
    std::string damaged = readWholeFile(recordPath);
    // The 7 is the length of the key with its quotes and colon, so the index stands on the first
    // digit of the card number.
    const size_t card = damaged.find("\"card\":") + 7;
    // The character always changes and stays a digit: 17 becomes 27, and 9 becomes 8. The record
    // keeps its length and form, and only the card in it is wrong.
    damaged[card] = damaged[card] == '9' ? '8' : static_cast<char>(damaged[card] + 1);
    writeWholeFile(recordPath, damaged);
    const std::string logBefore = readWholeFile("log.txt");
    restart();
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(exists(recordPath));
    EXPECT_EQ(readWholeFile(std::string(recordPath) + ".bad"), damaged);
    // Cutting off the old length leaves just what the restart wrote, so earlier log lines do not
    // count.
    const std::string logged = readWholeFile("log.txt").substr(logBefore.size());
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("cannot be taken up"), std::string::npos) << logged;
    EXPECT_FALSE(table->getGame().matchInProgress);
}

} // namespace
