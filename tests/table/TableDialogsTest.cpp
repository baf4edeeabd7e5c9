// The dialogs as the table uses them: the exit confirmation behind EXIT and
// behind the window manager's close request, the answers to it, the About
// dialog behind INFO, and a press on the table while a dialog is open.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormMsgBox.h"
#include "images/Banners.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"
#include "util/Process.h"
#include "util/ProgramInfo.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace {

using TableDialogsTest = TableTest;

FormMsgBox* openBox()
{
    return dynamic_cast<FormMsgBox*>(currentMessageBox);
}

// Stacking position among the root's children, bottom first; -1 if absent.
int stackIndex(Display* display, WindowId window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return -1;
    int found = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == window)
            found = static_cast<int>(i);
    XFree(children);
    return found;
}

// EXIT (or the close request) has opened the confirmation over the table.
void expectConfirmation(FormMain* table)
{
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getDialogId(), DialogId::Exit);
    EXPECT_TRUE(box->isYesNo());
    // During a match a line of ours says the match is kept.
    EXPECT_EQ(box->getMessageText(),
        table->getGame().matchInProgress
            ? "Do you really want to go exit?\nThe match is kept for next time."
            : "Do you really want to go exit?");
    EXPECT_EQ(box->getTitle(), "Exit");
    EXPECT_EQ(box->getOwner(), table);
    EXPECT_TRUE(isViewable(box));
    EXPECT_FALSE(table->isEnabled());
    EXPECT_EQ(table->getModalChild(), box);
}

TEST_F(TableDialogsTest, ExitAsksAndNoKeepsTheHandGoing)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    table->getStepTimer()->start();
    const std::array<int, 40> cards = game.handCards;
    const int seat = game.seatToPlay;

    clickElement(table, table->getExitButton());
    expectConfirmation(table);
    clickElement(openBox(), openBox()->getNoButton());
    EXPECT_EQ(openBox()->getResult(), DialogAnswer::No);
    EXPECT_FALSE(isViewable(openBox()));
    EXPECT_TRUE(table->isEnabled());
    EXPECT_FALSE(stopRequested);
    EXPECT_TRUE(table->getStepTimer()->isRunning());
    EXPECT_TRUE(isViewable(table));
    EXPECT_TRUE(game.handInProgress);
    EXPECT_EQ(game.handCards, cards);
    EXPECT_EQ(game.seatToPlay, seat);
    EXPECT_EQ(table->getStartButton()->getCaption(), "CANCEL");
    table->getStepTimer()->stop();
}

TEST_F(TableDialogsTest, YesStopsTheTimerAndTheLoop)
{
    table->getStepTimer()->start();
    clickElement(table, table->getExitButton());
    expectConfirmation(table);
    EXPECT_FALSE(stopRequested) << "asking does not end anything";
    clickElement(openBox(), openBox()->getConfirmButton());
    EXPECT_EQ(openBox()->getResult(), DialogAnswer::Yes);
    EXPECT_TRUE(stopRequested);
    EXPECT_FALSE(table->getStepTimer()->isRunning());
}

// The window manager's close button: the same question, and the table
// window stays until the answer.
TEST_F(TableDialogsTest, CloseRequestAsksTheSameQuestion)
{
    sendCloseRequest(table);
    pump();
    expectConfirmation(table);
    EXPECT_TRUE(isViewable(table));
    EXPECT_FALSE(stopRequested);

    // Closing the box itself with the window manager answers 0: no exit.
    sendCloseRequest(openBox());
    pump();
    EXPECT_EQ(openBox()->getResult(), DialogAnswer::Closed);
    EXPECT_TRUE(table->isEnabled());
    EXPECT_FALSE(stopRequested);
}

TEST_F(TableDialogsTest, OnlyYesToTheExitQuestionEndsTheProgram)
{
    showMessageBox(DialogId::ScoresReset, table, "Another question?", "Other");
    pump();
    clickElement(openBox(), openBox()->getConfirmButton());
    EXPECT_EQ(openBox()->getResult(), DialogAnswer::Yes);
    EXPECT_FALSE(stopRequested);
    table->dialogResult(DialogId::Exit, DialogAnswer::No);
    table->dialogResult(DialogId::Exit, DialogAnswer::Closed);
    table->dialogResult(DialogId::Exit, DialogAnswer::Ok);
    EXPECT_FALSE(stopRequested);
    table->dialogResult(DialogId::Exit, DialogAnswer::Yes);
    EXPECT_TRUE(stopRequested);
}

// While the confirmation is open a press on the table beeps and brings the
// box up again; the cards do not play, but the computer seats go on.
TEST_F(TableDialogsTest, PressOnTheDisabledTableBeepsAndRaisesTheBox)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    if (game.seatToPlay != 4)
        for (int i = 0; i < 41 * 8 && game.seatToPlay != 4; ++i)
            table->timerTick();
    ASSERT_EQ(game.seatToPlay, 4);
    clickElement(table, table->getExitButton());
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    const size_t beepsBefore = aplayCalls().size();

    // clickAt raises the table over the box before it presses.
    clickTable(40, 40);
    EXPECT_GT(stackIndex(display, box->getWindow()), stackIndex(display, table->getWindow()))
        << "the box is in front again";
    // One beep plays at a time, so the next press waits for this one's end.
    fakes->waitForCalls(beepsBefore + 1);
    for (int i = 0; i < 500 && liveChildCount() > 0; ++i) {
        reapChildren();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(liveChildCount(), 0);
    const int cardsBefore = game.cardsLeft;
    const int place = legalHumanPlace();
    ASSERT_GE(place, 30);
    clickPlace(place);
    EXPECT_EQ(game.cardsLeft, cardsBefore) << "a disabled table plays no card";
    EXPECT_TRUE(table->getCardView(place)->isVisible());
    fakes->waitForCalls(beepsBefore + 2);
    std::vector<std::string> calls = aplayCalls();
    ASSERT_EQ(calls.size(), beepsBefore + 2) << "one beep per press";
    EXPECT_EQ(calls.back(), "aplay|Data/beep.wav");
    clickElement(box, box->getNoButton());
}

TEST_F(TableDialogsTest, TimerStepsGoOnUnderTheBox)
{
    clickElement(table, table->getStartButton());
    GameState& game = table->getGame();
    if (game.seatToPlay == 4)
        clickPlace(legalHumanPlace());
    ASSERT_NE(game.seatToPlay, 4);
    clickElement(table, table->getExitButton());
    ASSERT_FALSE(table->isEnabled());
    const int cardsBefore = game.cardsLeft;
    for (int i = 0; i < 41; ++i)
        table->timerTick();
    EXPECT_EQ(game.cardsLeft, cardsBefore - 1);
}

class TableAboutTest : public TableTest {
protected:
    FormAbout* openAbout()
    {
        clickElement(table, table->getInfoButton());
        FormAbout* about = table->getAboutForm();
        EXPECT_NE(about, nullptr);
        if (about)
            for (int i = 0; i < 100 && !isViewable(about); ++i)
                pump();
        return about;
    }
};

TEST_F(TableAboutTest, InfoOpensTheAboutDialogWithTheTablesTexts)
{
    FormAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(isViewable(about));
    EXPECT_EQ(about->getTitle(), "Info...");
    EXPECT_EQ(about->getOwnerForm(), table);
    EXPECT_FALSE(table->isEnabled());
    EXPECT_TRUE(table->isMarkA());
    EXPECT_EQ(table->getModalChild(), about);
    // Centred on the table; the positions the server reports back may differ
    // from the requested ones by the window border.
    Point tablePosition = table->getPosition();
    EXPECT_NEAR(about->getPosition().x, tablePosition.x + 100, 2);
    EXPECT_NEAR(about->getPosition().y, tablePosition.y + 195, 2);
    EXPECT_EQ(about->getSize().width, 600);
    EXPECT_EQ(about->getSize().height, 210);
    EXPECT_EQ(about->getBannerImage()->getImage(), table->getAboutBannerPicture());
    EXPECT_EQ(about->getProductCell()->getCaption(), "Velmarino 1.0.0.0");
    EXPECT_EQ(about->getNoticeCell()->getCaption(), noticeLine);
    EXPECT_EQ(about->getAboutTextCell()->getCaption(), freewareText);
    EXPECT_EQ(about->getWebLinkCell()->getCaption(), webAddress);
    EXPECT_EQ(about->getMailLinkCell()->getCaption(),
        std::string(contactName) + "@" + std::string(webAddress).substr(12));
    EXPECT_EQ(about->getOkButton()->getPosition().x, 359);
    EXPECT_EQ(about->getOkButton()->getPosition().y, 173);
}

// Each INFO builds a fresh dialog (the old one is gone); Escape, Return and
// Delete close it like OK and give the table back.
TEST_F(TableAboutTest, EachInfoBuildsAFreshDialogThatKeysClose)
{
    int32_t previousId = 0;
    WindowId previousWindow = 0;
    for (KeySym key : { XK_Escape, XK_Return, XK_Delete }) {
        SCOPED_TRACE(XKeysymToString(key));
        FormAbout* about = openAbout();
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(isViewable(about));
        EXPECT_NE(about->getId(), previousId);
        if (previousWindow) {
            EXPECT_EQ(findFormByWindow(previousWindow), nullptr) << "the old dialog is gone";
            EXPECT_NE(about->getWindow(), previousWindow);
        }
        int formsOfKindAbout = 0;
        for (GUIElement* form : forms)
            formsOfKindAbout += dynamic_cast<FormAbout*>(form) != nullptr;
        EXPECT_EQ(formsOfKindAbout, 1);
        previousId = about->getId();
        previousWindow = about->getWindow();

        pressKey(about, key);
        pump();
        EXPECT_FALSE(isViewable(about));
        EXPECT_TRUE(table->isEnabled());
        EXPECT_FALSE(table->isMarkA());
        EXPECT_EQ(table->getModalChild(), nullptr);
    }
}

TEST_F(TableAboutTest, PressOnTheTableUnderAboutBeepsAndRaisesIt)
{
    FormAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    const size_t beepsBefore = aplayCalls().size();
    const size_t callsBefore = fakes->calls().size();
    clickTable(40, 40);
    EXPECT_GT(stackIndex(display, about->getWindow()), stackIndex(display, table->getWindow()));
    fakes->waitForCalls(callsBefore + 1);
    std::vector<std::string> calls = aplayCalls();
    ASSERT_EQ(calls.size(), beepsBefore + 1);
    EXPECT_EQ(calls.back(), "aplay|Data/beep.wav");
    // INFO cannot be pressed meanwhile: the table is disabled.
    const int32_t aboutId = about->getId();
    clickElement(table, table->getInfoButton());
    EXPECT_EQ(table->getAboutForm()->getId(), aboutId);
}

// Window managers keep a dialog above the table and iconify the two together
// only when the dialog names the table in WM_TRANSIENT_FOR.
TEST_F(TableAboutTest, DialogsAreTransientForTheTable)
{
    FormAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(display, about->getWindow(), &owner));
    EXPECT_EQ(owner, table->getWindow());
    clickElement(about, about->getOkButton());
    clickElement(table, table->getExitButton());
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    owner = 0;
    ASSERT_TRUE(XGetTransientForHint(display, box->getWindow(), &owner));
    EXPECT_EQ(owner, table->getWindow());
    clickElement(box, box->getNoButton());
}

// A dialog the window manager has taken off the screen (minimised) would
// leave the table locked: a press on the table maps it again, raises it and
// gives it the input focus.
TEST_F(TableAboutTest, PressOnTheTableBringsAnUnmappedDialogBack)
{
    FormAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    XUnmapWindow(display, about->getWindow());
    XSync(display, False);
    ASSERT_FALSE(isViewable(about));
    clickTable(40, 40);
    XSync(display, False);
    EXPECT_TRUE(isViewable(about));
    EXPECT_GT(stackIndex(display, about->getWindow()), stackIndex(display, table->getWindow()));
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, about->getWindow());
    clickElement(about, about->getOkButton());
    EXPECT_TRUE(table->isEnabled());
}

TEST_F(TableAboutTest, EachLinkClickStartsOneProgramWithItsCommandLine)
{
    FormAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    clickElement(about, about->getWebLinkCell());
    std::vector<std::string> calls = fakes->waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::string("firefox|") + webAddress);
    EXPECT_TRUE(isViewable(about)) << "the dialog stays open";

    clickElement(about, about->getMailLinkCell());
    calls = fakes->waitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1],
        std::string("thunderbird|-compose|to=") + contactName + "@"
            + std::string(webAddress).substr(12));

    clickElement(about, about->getWebLinkCell());
    calls = fakes->waitForCalls(3);
    ASSERT_EQ(calls.size(), 3u) << "one more child per click";
    EXPECT_EQ(calls[2], calls[0]);
    EXPECT_TRUE(isViewable(about));
}

} // namespace
