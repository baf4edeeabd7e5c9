// The play aids of the table on the X server: the last-trick look on the
// right button and on L, the bars under the playable cards, keyboard play,
// the focus on Continue, the keyboard answers of the questions and the
// question before a match is abandoned.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "rules/Cards.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Keys.h"

#include <X11/extensions/XTest.h>

#include <vector>

namespace {

constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t tableGreen = 0x077F00;
constexpr uint32_t white = 0xFFFFFF;

using RecordingTable = PlaceRecordingTable;

FormMsgBox* openBox()
{
    return dynamic_cast<FormMsgBox*>(currentMessageBox);
}

} // namespace

class TableAidsTest : public TableTest {
protected:
    FormMain* makeTable() override { return new RecordingTable(&testConnection(), title); }
    RecordingTable* recording() { return static_cast<RecordingTable*>(table); }

    void key(Keysym keysym)
    {
        pressKey(table, keysym);
        pump();
    }
    // Holds or lets go of a key or of the right button over the table.
    void holdKey(Keysym keysym, bool down)
    {
        Display* display = testDisplay();
        Point origin = table->getPosition();
        XTestFakeMotionEvent(display, DefaultScreen(display), origin.x + 700, origin.y + 560, 0);
        XSetInputFocus(display, table->getWindow(), RevertToPointerRoot, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, 0);
        XFlush(display);
        pump();
    }
    void holdRightButton(bool down)
    {
        Display* display = testDisplay();
        Point origin = table->getPosition();
        XTestFakeMotionEvent(display, DefaultScreen(display), origin.x + 700, origin.y + 560, 0);
        XTestFakeButtonEvent(display, 3, down, 0);
        XFlush(display);
        pump();
    }

    // Plays (clicks and ticks) until a trick has been collected and the
    // current trick holds at least one card; bounded.
    bool reachTrickAfterACollectedOne()
    {
        GameState& game = table->getGame();
        for (int step = 0; step < 200 && game.handInProgress; ++step) {
            bool collected = false;
            for (const std::vector<int>& pile : game.piles)
                collected = collected || !pile.empty();
            bool open = false;
            for (int card : game.trickCards)
                open = open || card != 0;
            if (collected && open)
                return true;
            if (game.seatToPlay == humanSeat)
                clickPlace(legalHumanPlace());
            else
                ticks(41);
        }
        return false;
    }

    // The colour of the bar under a slot of the player's row.
    uint32_t barColourUnder(int slot)
    {
        MyImage* view = table->getCardView(30 + slot);
        Point at = view->getPosition();
        return pixelOf(table, at.x + 30, at.y + view->getHeight() + PlayableMarks::gap + 1);
    }
    bool barStandsUnder(int slot)
    {
        MyImage* view = table->getCardView(30 + slot);
        Point at = view->getPosition();
        return rectangleIs(at.x, at.y + view->getHeight() + PlayableMarks::gap, view->getWidth(),
            PlayableMarks::height, yellow);
    }
    bool frameAround(int slot)
    {
        Point at = table->getCardView(30 + slot)->getPosition();
        return pixelOf(table, at.x - 1, at.y + 50) == white
            && pixelOf(table, at.x + 64, at.y + 50) == white
            && pixelOf(table, at.x + 30, at.y - 1) == white;
    }
};

// Both ways to look (the right button and L) show the collected cards with
// the taker framed, hold the computer seats, and give back every pixel.
TEST_F(TableAidsTest, LastTrickLookShowsTheTrickMarksTheTakerAndRestoresTheTable)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();

    // Before the first trick of the hand nothing happens.
    holdRightButton(true);
    EXPECT_FALSE(table->getLastTrickView().isShowing());
    holdRightButton(false);

    ASSERT_TRUE(reachTrickAfterACollectedOne());
    const int taker = game.lastTrickWinner;
    const std::vector<int>& pile = game.piles[taker - 1];
    const std::vector<int> lastTrick(pile.end() - 4, pile.end());
    const std::string statusBefore = table->getStatusCell()->getCaption();

    for (bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "L held" : "right button held");
        const TableSnapshot before = snapshot();
        if (byKey)
            holdKey('l', true);
        else
            holdRightButton(true);
        ASSERT_TRUE(table->getLastTrickView().isShowing());
        for (int seat = 1; seat <= 4; ++seat) {
            MyImage* view = table->getCardView(39 + seat);
            EXPECT_TRUE(view->isVisible()) << seat;
            EXPECT_EQ(view->valueText, std::to_string(lastTrick[seat - 1])) << seat;
            if (seat != taker) {
                EXPECT_TRUE(placeShowsPicture(39 + seat, lastTrick[seat - 1])) << seat;
            }
        }
        Point at = table->getCardView(39 + taker)->getPosition();
        EXPECT_TRUE(rectangleIs(at.x, at.y, 63, 2, yellow)) << "the taker's frame, top";
        EXPECT_TRUE(rectangleIs(at.x, at.y, 2, 101, yellow)) << "the taker's frame, left";
        EXPECT_TRUE(rectangleIs(at.x + 61, at.y + 99, 2, 2, yellow)) << "bottom right";
        EXPECT_EQ(table->getStatusCell()->getCaption(), lastTrickTakerText(taker));

        const int cardsLeft = game.cardsLeft;
        ticks(41);
        EXPECT_EQ(game.cardsLeft, cardsLeft) << "the computer seats wait during the look";

        if (byKey)
            holdKey('l', false);
        else
            holdRightButton(false);
        EXPECT_FALSE(table->getLastTrickView().isShowing());
        EXPECT_EQ(snapshot().differenceFrom(before), "");
        EXPECT_EQ(table->getStatusCell()->getCaption(), statusBefore);
    }
    EXPECT_EQ(lastTrickTakerText(4), "You took the last trick");
    EXPECT_EQ(lastTrickTakerText(2), "PC 2 took the last trick");
}

// The bars stand under exactly the cards the rules allow; the expectation is
// written out by hand for each table of led suit and hand.
TEST_F(TableAidsTest, BarsStandUnderExactlyTheLegalCards)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    struct Case {
        const char* name;
        std::array<int, 10> hand; // 0: slot already played
        int ledSuit;
        int cardsLeft;
        int seatToPlay;
        bool handInProgress;
        std::array<bool, 10> bars;
    };
    const Case cases[] = {
        { "opening lead with sticks", { 4, 12, 31, 25, 40, 7, 33, 18, 29, 36 }, -1, 40, 4, true,
            { 1, 1, 0, 1, 0, 1, 0, 1, 1, 0 } },
        { "a later lead frees the sticks", { 0, 12, 31, 25, 40, 7, 0, 18, 29, 36 }, -1, 30, 4, true,
            { 0, 1, 1, 1, 1, 1, 0, 1, 1, 1 } },
        { "following suit", { 1, 12, 31, 25, 40, 7, 0, 18, 29, 36 }, 1, 33, 4, true,
            { 0, 1, 0, 0, 0, 0, 0, 1, 0, 0 } },
        { "void in the led suit", { 1, 12, 0, 25, 0, 7, 3, 18, 29, 0 }, 3, 25, 4, true,
            { 1, 1, 0, 1, 0, 1, 1, 1, 1, 0 } },
        { "a computer seat to play", { 1, 12, 31, 25, 40, 7, 33, 18, 29, 36 }, -1, 30, 2, true,
            {} },
        { "no hand in progress", { 1, 12, 31, 25, 40, 7, 33, 18, 29, 36 }, -1, 30, 4, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 0; slot < 10; ++slot) {
            game.handCards[30 + slot] = c.hand[slot] ? c.hand[slot] : 1;
            game.inHand[30 + slot] = c.hand[slot] != 0;
        }
        game.ledSuit = c.ledSuit;
        game.cardsLeft = c.cardsLeft;
        game.seatToPlay = c.seatToPlay;
        game.handInProgress = c.handInProgress;
        table->playAidsChanged();
        for (int slot = 0; slot < 10; ++slot) {
            EXPECT_EQ(table->getPlayableMarks().standing()[slot], c.bars[slot]) << slot;
            if (c.bars[slot]) {
                EXPECT_TRUE(barStandsUnder(slot)) << slot;
            } else {
                EXPECT_EQ(barColourUnder(slot), tableGreen) << slot;
            }
        }
    }
    // Switched off, no bar stands.
    game.seatToPlay = 4;
    game.handInProgress = true;
    table->getOptions().markPlayableCards = false;
    table->playAidsChanged();
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(barColourUnder(slot), tableGreen) << slot;
}

// The selection walks over the cards still held, and Return hands the
// selected card to the same press the mouse gives.
TEST_F(TableAidsTest, SelectionSkipsPlayedSlotsAndReturnPlaysThroughThePress)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    // Play the human's cards from the right end until two are gone.
    int humanPlays = 0;
    for (int step = 0; step < 200 && humanPlays < 2; ++step) {
        if (game.seatToPlay != humanSeat) {
            ticks(41);
            continue;
        }
        int place = -1;
        for (int p = 39; p >= 30 && place < 0; --p)
            if (game.inHand[p]
                && game.isLegal(humanSeat, game.handCards[p]) == PlayVerdict::Allowed)
                place = p;
        clickPlace(place);
        ++humanPlays;
    }
    runComputerSeatsUntilHuman();
    ASSERT_EQ(game.seatToPlay, humanSeat);
    ASSERT_TRUE(game.handInProgress);

    std::vector<int> held;
    for (int slot = 0; slot < 10; ++slot)
        if (game.inHand[30 + slot])
            held.push_back(slot);
    ASSERT_EQ(held.size(), 8u);

    key(keysymHome);
    EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), held.front());
    EXPECT_TRUE(frameAround(held.front()));
    for (size_t i = 1; i < held.size(); ++i) {
        key(keysymRight);
        EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), held[i]) << i;
    }
    EXPECT_FALSE(frameAround(held.front())) << "one frame only";
    key(keysymRight);
    EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), held.back()) << "the end stops it";
    key(keysymHome);
    key(keysymEnd);
    EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), held.back());
    key(keysymLeft);
    EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), held[held.size() - 2]);

    // Walk to a legal card and play it with Return.
    key(keysymHome);
    while (game.isLegal(humanSeat, game.handCards[30 + table->getKeyboardPlay().selectedSlot()])
        != PlayVerdict::Allowed)
        key(keysymRight);
    const int chosen = 30 + table->getKeyboardPlay().selectedSlot();
    recording()->pressedPlaces.clear();
    key(keysymReturn);
    EXPECT_EQ(recording()->pressedPlaces, std::vector<int> { chosen });
    EXPECT_FALSE(game.inHand[chosen]);
    EXPECT_FALSE(table->getCardView(chosen)->isVisible());
}

TEST_F(TableAidsTest, DigitsPressTheirSlotOfTheRow)
{
    clickElement(table, table->getStartButton());
    runComputerSeatsUntilHuman();
    ASSERT_EQ(table->getGame().seatToPlay, humanSeat);
    const struct {
        Keysym keysym;
        int place;
    } digits[] = { { '0', 39 }, { '1', 30 }, { '5', 34 }, { '9', 38 } };
    for (const auto& digit : digits) {
        recording()->pressedPlaces.clear();
        key(digit.keysym);
        EXPECT_EQ(recording()->pressedPlaces, std::vector<int> { digit.place })
            << static_cast<char>(digit.keysym);
    }
    // A digit for a slot already played presses nothing.
    int played = -1;
    for (int place = 30; place < 40 && played < 0; ++place)
        if (!table->getGame().inHand[place])
            played = place;
    ASSERT_GE(played, 30);
    recording()->pressedPlaces.clear();
    key(played == 39 ? '0' : '1' + (played - 30));
    EXPECT_TRUE(recording()->pressedPlaces.empty());
}

// A refused card played by a digit or by Return beeps, names the reason and
// changes nothing else: cards, turn, and every pixel but the status line.
TEST_F(TableAidsTest, ARefusedKeyPlayBeepsAndChangesNothingElse)
{
    int refused = -1;
    ASSERT_TRUE(reachRefusableTurn(refused));
    // Select the refused card first, so that Return has it.
    key(keysymHome);
    while (table->getKeyboardPlay().selectedSlot() != refused - 30)
        key(keysymRight);
    for (Keysym keysym : { static_cast<Keysym>(refused == 39 ? '0' : '1' + (refused - 30)),
             keysymReturn, keysymSpace }) {
        const TableSnapshot before = snapshot();
        const size_t beeps = aplayCalls().size();
        key(keysym);
        fakes->waitForCalls(beeps + 1);
        EXPECT_EQ(aplayCalls().size(), beeps + 1) << keysym;
        EXPECT_EQ(snapshot().differenceFrom(before), "") << keysym;
        const std::string status = table->getStatusCell()->getCaption();
        EXPECT_TRUE(
            status == "Card is not allowed!" || status == "Playing at sticks is not allowed!")
            << status;
    }
}

// When the Score panel opens, Continue holds the focus and Return continues.
TEST_F(TableAidsTest, ContinueTakesTheFocusAndReturnContinues)
{
    clickElement(table, table->getStartButton());
    playOutHand();
    ASSERT_TRUE(table->getHandPanel()->isVisible());
    EXPECT_EQ(focusElement, table->getContinueButton());
    key(keysymReturn);
    EXPECT_FALSE(table->getHandPanel()->isVisible());
    EXPECT_TRUE(table->getGame().handInProgress) << "the next hand is dealt";
    EXPECT_NE(focusElement, table->getContinueButton()) << "a hidden button keeps no focus";
}

// The exit question opens on NO: Return answers NO and Escape answers as the
// window manager's close does; neither ends the game.
TEST_F(TableAidsTest, ExitQuestionAnswersFromTheKeyboard)
{
    for (Keysym answer : { keysymReturn, keysymEscape }) {
        clickElement(table, table->getExitButton());
        FormMsgBox* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(focusElement, box->getNoButton());
        pressKey(box, answer);
        pump();
        EXPECT_EQ(box->getResult(), answer == keysymReturn ? DialogAnswer::No : DialogAnswer::Closed);
        EXPECT_FALSE(box->isCreated()) << "the box is closed";
        EXPECT_TRUE(table->isEnabled());
        EXPECT_FALSE(stopRequested);
    }
}

// CANCEL asks first: NO (and Escape) keep the match, YES cancels it, and a
// double click on START leaves the match running behind the question.
TEST_F(TableAidsTest, CancelAsksBeforeTheMatchIsAbandoned)
{
    GameState& game = table->getGame();
    clickElement(table, table->getStartButton());
    clickElement(table, table->getStartButton());
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(openBox()->getDialogId(), DialogId::Abandon);
    EXPECT_EQ(openBox()->getMessageText(), "Abandon this match?");
    EXPECT_EQ(focusElement, openBox()->getNoButton());
    EXPECT_TRUE(game.handInProgress) << "the second click of a double click loses nothing";

    clickElement(openBox(), openBox()->getNoButton());
    EXPECT_TRUE(game.handInProgress);
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");

    clickElement(table, table->getStartButton());
    pressKey(openBox(), keysymEscape);
    pump();
    EXPECT_TRUE(game.handInProgress);

    clickElement(table, table->getStartButton());
    clickElement(openBox(), openBox()->getConfirmButton());
    EXPECT_FALSE(game.handInProgress);
    EXPECT_EQ(table->getStartButton()->getCaption(), "START");

    // Switched off, CANCEL cancels at once.
    table->getOptions().confirmAbandon = false;
    clickElement(table, table->getStartButton());
    clickElement(table, table->getStartButton());
    EXPECT_FALSE(game.handInProgress);
    EXPECT_FALSE(openBox() && openBox()->isCreated());
}

// A hand and the end of a match from the keyboard alone: Tab and Return
// start it, every turn opens with a card the rules allow selected, so Return
// alone plays each card (never the abandon question), Continue and the
// "Match over" box take Return too.
TEST_F(TableAidsTest, AMatchPlaysFromTheKeyboardAloneWithoutATrap)
{
    GameState& game = table->getGame();
    focusElement = nullptr;
    for (int i = 0; i < 10 && focusElement != table->getStartButton(); ++i)
        key(keysymTab);
    ASSERT_EQ(focusElement, table->getStartButton());
    key(keysymReturn);
    ASSERT_TRUE(game.handInProgress);
    EXPECT_EQ(focusElement, nullptr) << "the focus went to the row";

    int humanPlays = 0;
    for (int step = 0; step < 400 && game.handInProgress; ++step) {
        if (game.seatToPlay != humanSeat || game.trickComplete) {
            ticks(41);
            continue;
        }
        const int slot = table->getKeyboardPlay().selectedSlot();
        ASSERT_GE(slot, 0);
        EXPECT_EQ(game.isLegal(humanSeat, game.handCards[30 + slot]), PlayVerdict::Allowed);
        EXPECT_TRUE(frameAround(slot));
        const int cardsBefore = game.cardsLeft;
        key(keysymReturn);
        ASSERT_EQ(openBox(), nullptr) << "Return asked a question instead of playing";
        EXPECT_EQ(game.cardsLeft, cardsBefore - 1);
        ++humanPlays;
    }
    EXPECT_EQ(humanPlays, 10);
    ASSERT_EQ(focusElement, table->getContinueButton());

    // The next Continue ends the match.
    game.matchTotals = { 60, 10, 10, 10 };
    key(keysymReturn);
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitle(), "Match over");
    EXPECT_EQ(focusElement, box->getConfirmButton());
    pressKey(box, keysymReturn);
    pump();
    EXPECT_FALSE(box->isCreated());
    dismissMatchEndDialogs();
}

// Only Return hands the focus to the row: START clicked with the mouse keeps
// it, so the button the player pressed shows the frame.
TEST_F(TableAidsTest, StartClickedWithTheMouseKeepsTheFocus)
{
    clickElement(table, table->getStartButton());
    pump();
    ASSERT_TRUE(table->getGame().handInProgress);
    EXPECT_EQ(focusElement, table->getStartButton());
}
