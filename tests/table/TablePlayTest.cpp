// Playing on the table: presses reach the right operation, the deal shows
// the human's cards, refused cards only beep and say why, the computer seats
// act on the 41st tick, and a whole hand ends on the hand panel.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "toolkit/EventLoop.h"
#include "util/Strings.h"

#include <X11/keysym.h>

#include <vector>

namespace {

constexpr uint32_t tableGreen = 0x077F00;

// A table that records which of its press operations a press reached.
class RecordingTable : public FormMain {
public:
    using FormMain::FormMain;
    void cardPressed(GUIElement* element) override
    {
        cardPresses.push_back(element->getId());
        FormMain::cardPressed(element);
    }
    void formPressed(GUIElement* element) override
    {
        formPresses.push_back(element->getId());
        FormMain::formPressed(element);
    }
    std::vector<int32_t> cardPresses;
    std::vector<int32_t> formPresses;
};

class TableRoutingTest : public TableTest {
protected:
    FormMain* makeTable() override { return new RecordingTable(&testConnection(), title); }
    RecordingTable* recording() { return static_cast<RecordingTable*>(table); }
};

TEST_F(TableRoutingTest, CardPressReachesCardPressedAndBackgroundFormPressed)
{
    clickPlace(35);
    ASSERT_EQ(recording()->cardPresses.size(), 1u);
    EXPECT_EQ(recording()->cardPresses[0], table->getCardView(35)->getId());

    recording()->cardPresses.clear();
    recording()->formPresses.clear();
    clickTable(700, 520);
    EXPECT_TRUE(recording()->cardPresses.empty());
    ASSERT_EQ(recording()->formPresses.size(), 1u);
    EXPECT_EQ(recording()->formPresses[0], table->getId());
    // Nothing is open over the table, so the press is silent.
    EXPECT_TRUE(aplayCalls().empty());
}

using TablePlayTest = TableTest;

std::string turnText(int seat)
{
    return seat == 4 ? "You play" : "Play pc " + intToString(seat);
}

TEST_F(TablePlayTest, StartDealsTheHumanFacesAndCancelClearsTheTable)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    ASSERT_TRUE(game.handInProgress);
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");
    EXPECT_EQ(table->getStatusCell()->getCaption(), turnText(game.seatToPlay));
    for (int place = 0; place < 40; ++place) {
        SCOPED_TRACE(place);
        MyImage* view = table->getCardView(place);
        const int card = game.handCards[place];
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->valueText, intToString(card));
        if (place >= 30) {
            EXPECT_EQ(view->getImage(), table->pictureForId(1100 + card));
            EXPECT_TRUE(placeShowsPicture(place, card)) << "card " << card << " face up";
        } else {
            EXPECT_EQ(view->getImage(), table->pictureForId(1100));
        }
    }
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_TRUE(placeShowsPicture(seat * 10 - 1, 0)) << "seat " << seat << " shows backs";
        EXPECT_TRUE(table->getSeatLabel(seat - 1)->isVisible());
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table->getTotalCell(i)->getCaption(), "0");
    EXPECT_TRUE(hasColourIn(table, 300, 434, 240, 24, 0xFFFFFF)) << "the turn in white";

    // Some cards on the table, then CANCEL.
    if (game.seatToPlay == 4)
        clickPlace(legalHumanPlace());
    ticks(41);
    clickElement(table, table->getStartButton());
    // CANCEL asks first; YES cancels.
    FormMsgBox* question = dynamic_cast<FormMsgBox*>(currentMessageBox);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getDialogId(), DialogId::Abandon);
    clickElement(question, question->getConfirmButton());
    EXPECT_FALSE(game.handInProgress);
    EXPECT_EQ(table->getStartButton()->getCaption(), "START");
    EXPECT_EQ(table->getStatusCell()->getCaption(), "Press START to deal - F1 shows the rules")
        << "the idle table says how to begin";
    for (int place = 0; place < 40; ++place) {
        EXPECT_EQ(table->getCardView(place)->valueText, "") << place;
        EXPECT_TRUE(table->getCardView(place)->isVisible()) << place;
    }
    for (int place = 30; place < 40; ++place)
        EXPECT_TRUE(placeShowsPicture(place, 0)) << place << " shows the back again";
    for (int place = 40; place < 44; ++place)
        EXPECT_FALSE(table->getCardView(place)->isVisible()) << place;
    EXPECT_TRUE(rectangleIs(108, 220, 267, 111, tableGreen)) << "no card on the trick places";
    EXPECT_TRUE(hasColourIn(table, 20, 432, 780, 28, 0xFFFFFF)) << "the idle help is shown";
    ticks(200);
    EXPECT_TRUE(rectangleIs(108, 220, 267, 111, tableGreen)) << "nothing plays after cancel";
}

TEST_F(TablePlayTest, RefusedCardBeepsShowsWhyAndChangesNothingElse)
{
    int place = -1;
    ASSERT_TRUE(reachRefusableTurn(place)) << "no deal gave the human a card to refuse";
    GameState& game = table->getGame();
    const PlayVerdict verdict = game.isLegal(4, game.handCards[place]);
    const char* expected = verdict == PlayVerdict::SticksNotAllowed
        ? "Playing at sticks is not allowed!"
        : "Card is not allowed!";
    // A press on the background first takes the focus from the START
    // button, whose focus rectangle any click elsewhere would clear.
    clickTable(700, 520);
    const size_t beepsBefore = aplayCalls().size();
    TableSnapshot before = snapshot();

    clickPlace(place);
    EXPECT_EQ(table->getStatusCell()->getCaption(), expected);
    EXPECT_TRUE(hasColourIn(table, 300, 434, 240, 24, 0xFFFFFF));
    EXPECT_EQ(snapshot().differenceFrom(before), "")
        << "a refused card changes nothing but the status line";
    fakes->waitForCalls(beepsBefore + 1);
    std::vector<std::string> calls = aplayCalls();
    ASSERT_EQ(calls.size(), beepsBefore + 1) << "exactly one beep";
    EXPECT_EQ(calls.back(), "aplay|Data/beep.wav");

    // The human is still to play: the step waits for the click.
    TableSnapshot waiting = snapshot();
    ticks(200);
    EXPECT_EQ(snapshot().differenceFrom(waiting), "");
    EXPECT_EQ(game.tickCount, 0);
}

// The seat to play is a computer seat; every counted tick but the 41st leaves
// the table as it is.
TEST_F(TablePlayTest, ComputerSeatPlaysOnTheFortyFirstTick)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    if (game.seatToPlay == 4)
        clickPlace(legalHumanPlace());
    const int seat = game.seatToPlay;
    ASSERT_GE(seat, 1);
    ASSERT_LE(seat, 3);
    TableSnapshot before = snapshot();
    ticks(40);
    EXPECT_EQ(snapshot().differenceFrom(before), "") << "nothing moves in 40 ticks";

    ticks(1);
    const int trickPlace = 40 + seat - 1;
    MyImage* trickView = table->getCardView(trickPlace);
    ASSERT_TRUE(trickView->isVisible());
    const int card = game.trickCards[seat - 1];
    EXPECT_EQ(trickView->valueText, intToString(card));
    EXPECT_TRUE(placeShowsPicture(trickPlace, card)) << "the card lies face up";
    int played = -1;
    for (int place = (seat - 1) * 10; place < seat * 10; ++place)
        if (!table->getCardView(place)->isVisible())
            played = place;
    ASSERT_NE(played, -1);
    EXPECT_EQ(game.handCards[played], card);
    EXPECT_EQ(table->getStatusCell()->getCaption(), turnText(game.seatToPlay));
    // The fan keeps its places; its last remaining card is drawn whole.
    int last = seat * 10 - 1;
    while (last == played || !table->getCardView(last)->isVisible())
        --last;
    EXPECT_TRUE(placeShowsPicture(last, 0));
    EXPECT_EQ(game.tickCount, 0);
}

// A whole hand by clicking: every trick the human completes is collected at
// once, every trick a computer seat completes stays for 41 ticks, and the
// hand ends on the panel with the hand's points; Continue deals the next.
TEST_F(TablePlayTest, WholeHandEndsOnTheHandPanelAndContinueDealsAgain)
{
    GameState& game = table->getGame();
    int humanCompleted = 0;
    int computerCompleted = 0;
    for (int attempt = 0; attempt < 20 && humanCompleted == 0; ++attempt) {
        if (table->getStartButton()->getCaption() == "CANCEL")
            clickElement(table, table->getStartButton());
        clickElement(table, table->getStartButton());
        for (int step = 0; step < 2000 && game.handInProgress; ++step) {
            if (game.seatToPlay == 4) {
                const bool fourth = game.readTrick().count == 3;
                const int cardsBefore = game.cardsLeft;
                const int place = legalHumanPlace();
                ASSERT_GE(place, 30);
                clickPlace(place);
                EXPECT_EQ(game.cardsLeft, cardsBefore - 1) << "the click played the card";
                // A gap of one card in the bottom row; the others stay put.
                EXPECT_TRUE(rectangleIs(20 + 65 * (place - 30), 469, 63, 101, tableGreen));
                for (int other = 30; other < 40; ++other) {
                    if (game.inHand[other]) {
                        EXPECT_TRUE(placeShowsPicture(other, game.handCards[other])) << other;
                    }
                }
                if (!fourth)
                    continue;
                ++humanCompleted;
                for (int trickPlace = 40; trickPlace < 44; ++trickPlace)
                    EXPECT_FALSE(table->getCardView(trickPlace)->isVisible());
                // The last trick opens the hand panel over the trick places.
                if (game.handInProgress) {
                    EXPECT_TRUE(rectangleIs(108, 220, 267, 111, tableGreen))
                        << "the human's fourth card takes the trick away at once";
                }
                continue;
            }
            table->timerTick();
            if (game.trickComplete) {
                ++computerCompleted;
                ticks(40);
                EXPECT_EQ(game.readTrick().count, 4) << "the trick stays for the pause";
                for (int place = 40; place < 44; ++place)
                    EXPECT_TRUE(table->getCardView(place)->isVisible());
                table->timerTick();
                EXPECT_EQ(game.readTrick().count, 0);
            }
        }
        ASSERT_FALSE(game.handInProgress) << "the hand came to an end";
    }
    EXPECT_GT(humanCompleted, 0);
    EXPECT_GT(computerCompleted, 0);

    EXPECT_EQ(table->getStatusCell()->getCaption(), "End hand");
    PanelChildren* panel = table->getHandPanel();
    ASSERT_TRUE(panel->isVisible());
    const char* prefixes[4] = { "PC 1: ", "PC 2: ", "PC 3: ", "Player: " };
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int total = game.matchTotals[i];
        sum += total;
        EXPECT_EQ(table->getHandScoreCell(i)->getCaption(), prefixes[i] + intToString(total));
        EXPECT_EQ(table->getTotalCell(i)->getCaption(), intToString(total));
    }
    EXPECT_TRUE(sum == 21 || sum == 33) << "a hand hands out 21 points (33 after a sweep)";
    EXPECT_EQ(pixelOf(table, 250 + 3, 256 + 8), 0x000000u) << "the black title bar";
    EXPECT_EQ(pixelOf(table, 250 + 250, 256 + 60), 0xFFFFFFu) << "the white body";
    EXPECT_TRUE(hasColourIn(table, 251, 261, 298, 18, 0xFFFFFF)) << "\"Score\" in white";
    for (int place = 0; place < 40; ++place)
        EXPECT_FALSE(table->getCardView(place)->isVisible()) << place;

    // The step idles while the panel is up.
    ticks(100);
    EXPECT_FALSE(game.handInProgress);

    clickElement(table, table->getContinueButton());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(game.handInProgress);
    EXPECT_EQ(game.cardsLeft, 40);
    EXPECT_EQ(table->getStatusCell()->getCaption(), turnText(game.seatToPlay));
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");
    for (int place = 30; place < 40; ++place)
        EXPECT_TRUE(placeShowsPicture(place, game.handCards[place])) << place;
    EXPECT_EQ(table->getTotalCell(3)->getCaption(), intToString(game.matchTotals[3]))
        << "the totals stay for the next hand";
}

// Continue after a hand that pushed a total past 50 ends the match with its
// message and sound; a tie with a computer seat counts for the human.
TEST_F(TablePlayTest, ContinueEndsTheMatchWithMessageAndSound)
{
    struct Case {
        std::array<int, 4> totals;
        const char* message;
        const char* sound;
    } cases[] = {
        { { 51, 45, 40, 40 }, "You won!!", "aplay|Data/applauso.wav" },
        { { 51, 45, 40, 41 }, "You lost..", "aplay|Data/risata.wav" },
        { { 20, 30, 40, 51 }, "You lost..", "aplay|Data/risata.wav" },
    };
    GameState& game = table->getGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        clickElement(table, table->getStartButton());
        playOutHand();
        ASSERT_FALSE(game.handInProgress);
        ASSERT_TRUE(table->getHandPanel()->isVisible());
        game.matchTotals = c.totals;
        const size_t soundsBefore = aplayCalls().size();
        const size_t callsBefore = fakes->calls().size();

        clickElement(table, table->getContinueButton());
        EXPECT_FALSE(table->getHandPanel()->isVisible());
        EXPECT_FALSE(game.handInProgress) << "no new deal";
        EXPECT_EQ(table->getStatusCell()->getCaption(), c.message);
        EXPECT_EQ(table->getStartButton()->getCaption(), "START");
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(table->getSeatLabel(i)->isVisible());
            EXPECT_EQ(pixelOf(table,
                          22
                              + (i == 1        ? 155
                                      : i == 2 ? 455
                                               : 0),
                          (i == 0          ? 140
                                  : i == 1 ? 60
                                           : 180)
                              + 2),
                tableGreen)
                << "seat label " << i + 1 << " is gone";
        }
        fakes->waitForCalls(callsBefore + 1);
        std::vector<std::string> sounds = aplayCalls();
        ASSERT_EQ(sounds.size(), soundsBefore + 1);
        EXPECT_EQ(sounds.back(), c.sound);
        dismissMatchEndDialogs();
        EXPECT_TRUE(table->isEnabled());
    }
}

} // namespace

// The step timer runs only while a computer seat can act; an idle table (no
// match, or the human to play) does not wake up, and its tick count starts
// from 0 when the timer runs again, as the skipped idle ticks would leave it.
TEST_F(TablePlayTest, StepTimerRunsOnlyWhileAComputerSeatCanAct)
{
    GameState& game = table->getGame();
    Timer* timer = table->getStepTimer();
    EXPECT_EQ(timer->getInterval(), 30);
    ticks(1); // the first paint started the timer; its first tick finds nothing to do
    EXPECT_FALSE(timer->isRunning()) << "no match: nothing to time";

    clickElement(table, table->getStartButton());
    EXPECT_EQ(timer->isRunning(), game.seatToPlay != 4);
    while (game.seatToPlay != 4 && game.handInProgress)
        ticks(41);
    ASSERT_EQ(game.seatToPlay, 4);
    EXPECT_FALSE(timer->isRunning()) << "the human's turn: nothing to time";

    clickPlace(legalHumanPlace());
    if (game.seatToPlay != 4) {
        EXPECT_TRUE(timer->isRunning());
        ticks(20);
        EXPECT_EQ(game.tickCount, 20);
    }
    clickElement(table, table->getStartButton()); // CANCEL, then YES
    FormMsgBox* question = dynamic_cast<FormMsgBox*>(currentMessageBox);
    ASSERT_NE(question, nullptr);
    clickElement(question, question->getConfirmButton());
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(game.tickCount, 0);
}

// Tab only visits the buttons the player can see: on the idle table and
// during a hand, no count of Tabs reaches the hidden Continue button, so
// Return never deals behind the player's back.
TEST_F(TablePlayTest, TabAndReturnNeverFireAHiddenButton)
{
    for (int tabs = 1; tabs <= 6; ++tabs) {
        SCOPED_TRACE(tabs);
        focusElement = nullptr;
        for (int i = 0; i < tabs; ++i)
            pressKey(table, XK_Tab);
        pump();
        ASSERT_NE(focusElement, nullptr);
        EXPECT_NE(focusElement, table->getContinueButton());
        EXPECT_TRUE(focusElement == table->getStartButton()
            || focusElement == table->getInfoButton() || focusElement == table->getExitButton()
            || focusElement == table->getOptionsButton());
    }
    clickElement(table, table->getStartButton());
    ASSERT_TRUE(table->getGame().handInProgress);
    std::array<int, 40> dealt = table->getGame().handCards;
    for (int tabs = 1; tabs <= 6; ++tabs) {
        SCOPED_TRACE(tabs);
        for (int i = 0; i < tabs; ++i)
            pressKey(table, XK_Tab);
        pump();
        EXPECT_NE(focusElement, table->getContinueButton());
    }
    // Even with the focus put on it directly, the hidden button ignores Return.
    if (focusElement)
        focusElement->lostFocus();
    focusElement = table->getContinueButton();
    focusElement->gotFocus();
    pressKey(table, XK_Return);
    pump();
    EXPECT_EQ(table->getGame().handCards, dealt) << "no new deal through the hidden button";
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");
}

// The dashed frame follows the focus: Tab to INFO, then a click on START
// leaves the frame on START alone.
TEST_F(TablePlayTest, OnlyTheFocusedButtonShowsTheFocusFrame)
{
    ButtonCustom* info = table->getInfoButton();
    focusElement = nullptr;
    while (focusElement != info) {
        pressKey(table, XK_Tab);
        pump();
        ASSERT_NE(focusElement, nullptr);
    }
    Point at = info->getPosition();
    auto frameShown = [&](ButtonCustom* button, Point origin, uint32_t colour) {
        // The frame's top line runs dashed from x+4 to x+w-5 on row y+3.
        return hasColourIn(
            table, origin.x + 4, origin.y + 3, button->getSize().width - 8, 1, colour);
    };
    ASSERT_TRUE(frameShown(info, at, 0x000000)) << "INFO shows the frame while focused";
    clickElement(table, table->getStartButton());
    pump();
    EXPECT_FALSE(info->isFocused());
    EXPECT_FALSE(frameShown(info, at, 0x000000)) << "INFO lost its frame with the focus";
    int framed = 0;
    for (ButtonCustom* button :
        { table->getStartButton(), info, table->getExitButton(), table->getOptionsButton() })
        framed += button->isFocused() ? 1 : 0;
    EXPECT_EQ(framed, 1);
    EXPECT_TRUE(table->getStartButton()->isFocused());
}
