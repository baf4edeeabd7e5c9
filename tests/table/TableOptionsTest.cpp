// The Options dialog and the Rules page over the table: OPTIONS and F1 open
// them, OK, Cancel and Defaults, the choices kept in the store, and what each
// option changes on the table (the pace, the kept trick, the step under a
// dialog, the sounds).
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "controls/Slider.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormRules.h"
#include "dialogs/FormScores.h"
#include "rules/ExpertPlayer.h"
#include "rules/SeatPlayer.h"
#include "rules/StrongPlayer.h"
#include "table/CardName.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include <X11/keysym.h>

namespace {

// Drives the table's dialogs with clicks and keys and checks the effect in the table's options, in
// the stored options and in the play itself. openOptions() brings up the dialog and choose()
// changes its controls and confirms with OK, after which the table must be enabled again. Play
// goes on only by the timerTick() calls a test or helper makes, so pauses are measured by counting
// ticks. Tests that go through several cases cancel the match after each, because the START button
// cancels while a match is running.
class TableOptionsTest : public TableTest {
protected:
    // The window may become visible only some events after the click, so up to 100 pumps wait for
    // it. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value; callers have to test for null themselves.
    FormOptions* openOptions()
    {
        clickElement(table, table->getOptionsButton());
        FormOptions* dialog = table->getOptionsForm();
        EXPECT_NE(dialog, nullptr);
        for (int i = 0; dialog && i < 100 && !isViewable(dialog); ++i)
            pump();
        return dialog;
    }

    // Applies choices through the dialog, as the player would with OK.
    void choose(void (*change)(FormOptions*))
    {
        // The change is a plain function pointer, so a lambda passed here can capture nothing. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        FormOptions* dialog = openOptions();
        ASSERT_NE(dialog, nullptr);
        change(dialog);
        clickElement(dialog, dialog->getOkButton());
        ASSERT_TRUE(table->isEnabled());
    }

    // Starts a match and lets the computers play until the human is to play.
    void reachHumanTurn()
    {
        clickElement(table, table->getStartButton());
        runComputerSeatsUntilHuman();
    }

    // Counts from 1, so the result is the number of the tick on which a card was played. 200 ticks
    // leave room for the longest pause tested, 82, and 0 means that no card was played at all.
    int ticksUntilACardMoves()
    {
        GameState& game = table->getGame();
        const int before = game.cardsLeft;
        for (int tick = 1; tick <= 200; ++tick) {
            table->timerTick();
            if (game.cardsLeft != before)
                return tick;
        }
        return 0;
    }
};

// The table tests keep the cards still (TableFixture), so the table's own
// choices differ from the defaults in that one box.
void expectDefaultControls(FormOptions* dialog, bool animateCards = true)
{
    // The order is that of the check box indices, with animateCards as the last of them. A new
    // check box needs its default at the same position here.
    const bool defaults[optionsCheckCount]
        = { true, true, false, false, true, true, false, animateCards };
    for (int i = 0; i < optionsCheckCount; ++i)
        EXPECT_EQ(dialog->getCheckBox(i)->isTicked(), defaults[i]) << i;
    // The slider holds a step, not a time: step 2 is shown as 1.2 s and is stored as 12 tenths.
    EXPECT_EQ(dialog->getPaceSlider()->getValue(), 2);
    EXPECT_EQ(dialog->getPaceCell()->getCaption(), "1.2 s");
    EXPECT_EQ(dialog->getPlayerGroup()->getSelectedIndex(), 0);
}

TEST_F(TableOptionsTest, OptionsOpensTheDialogOverTheTableWithTheDefaults)
{
    ButtonCustom* button = table->getOptionsButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCaption(), "OPTIONS");
    EXPECT_EQ(button->getPosition().x, table->getExitButton()->getPosition().x);
    EXPECT_EQ(button->getPosition().y, 249);
    EXPECT_EQ(button->getWidth(), 100);
    EXPECT_EQ(button->getHeight(), 28);
    EXPECT_EQ(button->getBackColor(), table->getExitButton()->getBackColor());

    FormOptions* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(isViewable(dialog));
    EXPECT_EQ(dialog->getTitle(), "Options");
    EXPECT_FALSE(table->isEnabled());
    EXPECT_EQ(table->getModalChild(), dialog);
    // The fixture has switched the card animation off, and the dialog shows the table's present
    // choices, so that box is expected unticked.
    expectDefaultControls(dialog, false);

    // A press on the table beeps and brings the dialog back.
    const size_t beepsBefore = aplayCalls().size();
    // The dialog has disabled the table, so the press must reach no card or button. The wait gives
    // the sound call time to arrive, and the exact count then shows that it came once.
    clickTable(40, 40);
    fakes->waitForCalls(beepsBefore + 1);
    EXPECT_EQ(aplayCalls().size(), beepsBefore + 1);

    pressKey(dialog, XK_Escape);
    pump();
    EXPECT_FALSE(isViewable(dialog));
    EXPECT_TRUE(table->isEnabled());
}

TEST_F(TableOptionsTest, CancelAndEscapeLeaveEveryOptionAsItWas)
{
    // The first round leaves by the Cancel button and the second by Escape. Both change every
    // control first, so that a single choice slipping through has a chance to show.
    for (bool byKey : { false, true }) {
        FormOptions* dialog = openOptions();
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < optionsCheckCount; ++i)
            dialog->getCheckBox(i)->setTicked(!dialog->getCheckBox(i)->isTicked());
        dialog->getPaceSlider()->setValue(6);
        dialog->getPlayerGroup()->setSelectedIndex(1);
        if (byKey)
            pressKey(dialog, XK_Escape);
        else
            clickElement(dialog, dialog->getCancelButton());
        pump();
        EXPECT_FALSE(isViewable(dialog));
        const GameOptions& options = table->getOptions();
        EXPECT_TRUE(options.sounds && options.markPlayableCards && !options.keepPlayerTrick);
        EXPECT_EQ(options.pauseTenths, 12);
        EXPECT_EQ(table->getGame().actionTick, 41);
        // A fresh object loaded from the store shows that nothing was written either, which the
        // table's own options could not tell.
        GameOptions stored;
        stored.load();
        EXPECT_TRUE(stored.sounds);
        EXPECT_EQ(stored.pauseTenths, 12);
    }
}

TEST_F(TableOptionsTest, DefaultsRestoresTheControlsAndReturnConfirmsAndSaves)
{
    choose([](FormOptions* dialog) {
        dialog->getCheckBox(checkSounds)->setTicked(false);
        dialog->getCheckBox(checkMatchSummary)->setTicked(false);
        // Step 0 is the shortest pause: it is kept as 6 tenths, shown as 0.6 s and makes the
        // computers act on tick 20.
        dialog->getPaceSlider()->setValue(0);
        dialog->getPlayerGroup()->setSelectedIndex(1);
    });
    EXPECT_FALSE(table->getOptions().sounds);
    EXPECT_EQ(table->getOptions().computerPlayer, ComputerPlayer::Strong);
    EXPECT_EQ(table->getGame().actionTick, 20);
    GameOptions stored;
    stored.load();
    EXPECT_FALSE(stored.sounds);
    EXPECT_FALSE(stored.showMatchSummary);
    EXPECT_EQ(stored.pauseTenths, 6);

    FormOptions* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getCheckBox(checkSounds)->isTicked()) << "the dialog shows the choices";
    EXPECT_EQ(dialog->getPaceCell()->getCaption(), "0.6 s");
    clickElement(dialog, dialog->getDefaultsButton());
    EXPECT_TRUE(isViewable(dialog)) << "Defaults closes nothing";
    // Here the animation box is expected ticked, unlike when the dialog first opens: the button
    // sets the program's defaults, not the choices the fixture made.
    expectDefaultControls(dialog);
    // The button changes the controls alone. The table keeps its options until Return confirms the
    // dialog, and only then do the sounds and the 41 ticks come back.
    EXPECT_FALSE(table->getOptions().sounds) << "nothing applied before OK";
    pressKey(dialog, XK_Return);
    pump();
    EXPECT_FALSE(isViewable(dialog));
    EXPECT_TRUE(table->getOptions().sounds);
    EXPECT_EQ(table->getGame().actionTick, 41);
    stored.load();
    EXPECT_TRUE(stored.sounds);
}

// The pace stops at its ends from the keyboard: one Left too many at the
// shortest pause must not give the longest.
TEST_F(TableOptionsTest, ThePaceSliderStopsAtItsEnds)
{
    FormOptions* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    Slider* slider = dialog->getPaceSlider();
    // The click gives the slider the keyboard. The value is set afterwards, so whatever the click
    // did to it does not matter.
    clickElement(dialog, slider);
    slider->setValue(0);
    pressKey(dialog, XK_Left);
    pump();
    EXPECT_EQ(slider->getValue(), 0);
    slider->setValue(slider->getMaximum());
    pressKey(dialog, XK_Right);
    pump();
    EXPECT_EQ(slider->getValue(), slider->getMaximum());
}

TEST_F(TableOptionsTest, ThePaceSliderSetsTheActingTick)
{
    for (int value : { 0, 6 }) {
        // The steps are written out as 0 and 6 because choose() takes no capturing lambda. The
        // second round thus passes through 0 before it sets 6.
        choose([](FormOptions* dialog) { dialog->getPaceSlider()->setValue(0); });
        if (value == 6)
            choose([](FormOptions* dialog) { dialog->getPaceSlider()->setValue(6); });
        // The shortest pause acts on tick 20 and the longest on tick 82. The same number is
        // checked twice, once as the engine's setting and once by counting ticks after the human's
        // card.
        const int expected = value == 0 ? 20 : 82;
        EXPECT_EQ(table->getGame().actionTick, expected);
        reachHumanTurn();
        ASSERT_EQ(table->getGame().seatToPlay, 4);
        clickPlace(legalHumanPlace());
        EXPECT_EQ(ticksUntilACardMoves(), expected);
        // Ending the match lets the next round's click on the button start a new one instead of
        // cancelling this one.
        table->cancelMatch();
    }
}

TEST_F(TableOptionsTest, SoundsOffSilencesTheBeep)
{
    choose([](FormOptions* dialog) { dialog->getCheckBox(checkSounds)->setTicked(false); });
    FormOptions* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    // Calls of every kind are counted here, not just those that play a sound, so a beep made by
    // another command would be noticed too.
    const size_t callsBefore = fakes->calls().size();
    clickTable(40, 40); // would beep
    // Waits for one call more than there should be, which gives a late sound time to arrive before
    // the counts are compared.
    fakes->waitForCalls(callsBefore + 1);
    EXPECT_EQ(fakes->calls().size(), callsBefore) << "no sound at all";
    clickElement(dialog, dialog->getCheckBox(checkSounds));
    clickElement(dialog, dialog->getOkButton());
    EXPECT_TRUE(table->getOptions().sounds);
}

// The Options dialog, the Rules page and the Scores dialog cover the table,
// and the computers wait under them whatever the option says; under any
// other dialog (the About box) they wait only with the option on.
TEST_F(TableOptionsTest, TheStepIdlesUnderACoveringDialogAndUnderOthersWithTheOption)
{
    struct Case {
        const char* name;
        bool pauseOption;
        bool idles;
    };
    // The first three rows have the option off and must idle all the same. The two About rows
    // differ only in the option, so they show that it decides there.
    const Case cases[] = {
        { "Options", false, true },
        { "Rules", false, true },
        { "Scores", false, true },
        { "About", false, false },
        { "About", true, true },
    };
    for (const Case& c : cases) {
        // The option is set on the table directly, since going through the Options dialog would
        // add another dialog to the case being tested.
        table->getOptions().pauseWhileDialogOpen = c.pauseOption;
        reachHumanTurn();
        clickPlace(legalHumanPlace());
        GameState& game = table->getGame();
        // A computer has to be next to play. On the human's turn no card would move anyway, and
        // the idling would prove nothing.
        ASSERT_NE(game.seatToPlay, 4);
        const std::string name = c.name;
        Form* dialog = nullptr;
        if (name == "Options")
            dialog = openOptions();
        else if (name == "Rules")
            pressKey(table, XK_F1);
        else if (name == "Scores")
            pressKey(table, XK_F2);
        else
            clickElement(table, table->getInfoButton());
        pump();
        // The keys and the info button return no form, so it is fetched from the table after the
        // events have been handled. The Options dialog already came from openOptions().
        if (name == "Rules")
            dialog = table->getRulesForm();
        else if (name == "Scores")
            dialog = table->getScoresDialog();
        else if (name == "About")
            dialog = table->getAboutForm();
        ASSERT_NE(dialog, nullptr) << name;
        for (int i = 0; i < 100 && !isViewable(dialog); ++i)
            pump();
        const int before = game.cardsLeft;
        // 123 ticks are three default pauses of 41, enough for a computer to play a card if the
        // step is not held back.
        for (int i = 0; i < 41 * 3; ++i)
            table->timerTick();
        // Both sides are truth values: an unchanged card count must go with a case that idles, and
        // a changed one with a case that does not.
        EXPECT_EQ(game.cardsLeft == before, c.idles) << name << " " << c.pauseOption;
        GUIElement* close = nullptr;
        if (name == "Options")
            close = table->getOptionsForm()->getCancelButton();
        else if (name == "Rules")
            close = table->getRulesForm()->getCloseButton();
        else if (name == "Scores")
            close = table->getScoresDialog()->getCloseButton();
        else
            close = table->getAboutForm()->getOkButton();
        clickElement(dialog, close);
        // The table is enabled again only once the closing has been handled, and ticks made before
        // that would still count as under the dialog.
        for (int i = 0; i < 100 && !table->isEnabled(); ++i)
            pump();
        ASSERT_TRUE(table->isEnabled()) << name;
        if (c.idles) {
            // One pause must be enough after the dialog, as no card was played under it. The loop
            // stops early if the turn reaches the human, who does not play by ticks.
            for (int i = 0; i < 41 && game.seatToPlay != 4; ++i)
                table->timerTick();
            EXPECT_LT(game.cardsLeft, before) << name << ": the step goes on after the dialog";
        }
        table->cancelMatch();
    }
}

TEST_F(TableOptionsTest, TheKeptPlayerTrickStaysForOnePauseThenTheStepCollectsIt)
{
    choose([](FormOptions* dialog) { dialog->getCheckBox(checkKeepPlayerTrick)->setTicked(true); });
    GameState& game = table->getGame();
    clickElement(table, table->getStartButton());
    // Play until the human's card completes a trick.
    for (int round = 0; round < 10 && game.handInProgress; ++round) {
        runComputerSeatsUntilHuman();
        // The count has to be read before the click: three cards on the table mean that the
        // human's is the fourth.
        const bool completes = game.readTrick().count == 3;
        clickPlace(legalHumanPlace());
        if (!completes)
            continue;
        ASSERT_TRUE(game.trickComplete);
        // The trick lies on places 40 to 43, so seat is here an offset from 0 to 3 and not a seat
        // number from 1 to 4.
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_TRUE(table->getCardView(40 + seat)->isVisible()) << seat;
        // The table says it waits: the status, no bar, no selection; a
        // click on a card says it again and plays nothing.
        const std::string waiting = "Wait: the trick is taken in a moment";
        EXPECT_EQ(table->getStatusCell()->getCaption(), waiting);
        for (bool bar : table->getPlayableMarks().standing())
            EXPECT_FALSE(bar);
        EXPECT_EQ(table->getKeyboardPlay().framedSlot(), -1);
        if (game.cardsLeft > 0) {
            // The line is emptied first, so that the message found after the click can only have
            // been written by that click.
            table->getStatusCell()->setCaption("");
            // Looks for a card still in the human's hand, which fills places 30 to 39. With 30 and
            // 31 played the search stops at 32.
            int held = 30;
            while (held < 39 && !game.inHand[held])
                ++held;
            const int left = game.cardsLeft;
            clickPlace(held);
            EXPECT_EQ(table->getStatusCell()->getCaption(), waiting);
            EXPECT_EQ(game.cardsLeft, left);
        }
        EXPECT_TRUE(table->getStepTimer()->isRunning());
        // The pause is 41 ticks: after 40 the trick must still lie there, and the one that follows
        // has to clear all four places.
        for (int i = 0; i < 40; ++i)
            table->timerTick();
        EXPECT_TRUE(table->getCardView(43)->isVisible()) << "still there after 40 ticks";
        table->timerTick();
        EXPECT_FALSE(game.trickComplete);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_FALSE(table->getCardView(40 + seat)->isVisible()) << seat;
        return;
    }
    // Reached only when no round had the human play fourth, so that a hand without the case fails
    // instead of passing untested.
    FAIL() << "the human never completed a trick";
}

TEST_F(TableOptionsTest, F1AndRulesOpenTheRulesPage)
{
    pressKey(table, XK_F1);
    pump();
    FormRules* rules = table->getRulesForm();
    ASSERT_NE(rules, nullptr);
    for (int i = 0; i < 100 && !isViewable(rules); ++i)
        pump();
    ASSERT_TRUE(isViewable(rules));
    EXPECT_EQ(rules->getTitle(), "Rules");
    EXPECT_FALSE(table->isEnabled());
    EXPECT_NE(rules->getRulesCell()->getCaption().find("4 of coins"), std::string::npos);
    EXPECT_NE(rules->getKeysCell()->getCaption().find("F1"), std::string::npos);
    pressKey(rules, XK_Escape);
    pump();
    EXPECT_FALSE(isViewable(rules));
    EXPECT_TRUE(table->isEnabled());

    FormOptions* dialog = openOptions();
    ASSERT_NE(dialog, nullptr);
    // The dialog opens a page of its own, separate from the table's. Each window disables the one
    // beneath it, so closing the page enables the dialog again while the table waits until the
    // dialog is closed too.
    clickElement(dialog, dialog->getRulesButton());
    FormRules* page = dialog->getRulesPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 100 && !isViewable(page); ++i)
        pump();
    ASSERT_TRUE(isViewable(page));
    EXPECT_FALSE(dialog->isEnabled());
    pressKey(page, XK_Return);
    pump();
    EXPECT_FALSE(isViewable(page));
    EXPECT_TRUE(isViewable(dialog)) << "the Options dialog stays open under the page";
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(table->isEnabled());
    clickElement(dialog, dialog->getCancelButton());
    EXPECT_TRUE(table->isEnabled());
}

} // namespace

// The computer-player group hands seats 1 to 3 to the strong player and back;
// the marks and the abandon question follow their check boxes.
TEST_F(TableOptionsTest, TheOptionsChooseTheComputerPlayerAndSwitchThePlayAids)
{
    // The addresses are compared: each level is one shared player object, so identity tells which
    // one plays the seat.
    EXPECT_EQ(&table->getGame().playerAt(1), &ruleSystemPlayer());
    choose([](FormOptions* dialog) {
        dialog->getPlayerGroup()->setSelectedIndex(1);
        dialog->getCheckBox(checkMarkPlayable)->setTicked(false);
        dialog->getCheckBox(checkConfirmAbandon)->setTicked(false);
    });
    EXPECT_EQ(&table->getGame().playerAt(1), &lookAheadPlayer());
    EXPECT_FALSE(table->getOptions().markPlayableCards);
    EXPECT_FALSE(table->getOptions().confirmAbandon);
    reachHumanTurn();
    ASSERT_EQ(table->getGame().seatToPlay, humanSeat) << "the strong seats played to the human";
    // During a match this button cancels it. With the confirmation switched off the match must be
    // over right after the click, with no box in between.
    clickElement(table, table->getStartButton());
    EXPECT_FALSE(table->getGame().matchInProgress) << "CANCEL without the question";

    choose([](FormOptions* dialog) {
        dialog->getPlayerGroup()->setSelectedIndex(0);
        dialog->getCheckBox(checkMarkPlayable)->setTicked(true);
        dialog->getCheckBox(checkConfirmAbandon)->setTicked(true);
    });
    EXPECT_EQ(&table->getGame().playerAt(1), &ruleSystemPlayer());
    EXPECT_TRUE(table->getOptions().markPlayableCards);
    EXPECT_TRUE(table->getOptions().confirmAbandon);
}

// The third level hands seats 1 to 3 to the expert, and H then shows the
// expert's card for the player.
TEST_F(TableOptionsTest, TheExpertLevelPlaysTheComputerSeatsAndGivesTheHint)
{
    choose([](FormOptions* dialog) { dialog->getPlayerGroup()->setSelectedIndex(2); });
    EXPECT_EQ(table->getOptions().computerPlayer, ComputerPlayer::Expert);
    for (Seat seat = 1; seat < humanSeat; ++seat)
        EXPECT_EQ(&table->getGame().playerAt(seat), &expertPlayer()) << seat;
    // The human's seat keeps its own player at every level, or the computer would play the human's
    // cards.
    EXPECT_EQ(&table->getGame().playerAt(humanSeat), &seatedPerson());
    reachHumanTurn();
    GameState& game = table->getGame();
    ASSERT_EQ(game.seatToPlay, humanSeat) << "the expert seats played to the human";
    pressKey(table, XK_h);
    pump();
    ASSERT_TRUE(table->isHintShown());
    // The frame gives a slot within the hand, and adding the hand's first place turns it into a
    // table place: slot 3 is place 33.
    const Place hinted = firstSlotOf(humanSeat) + table->getKeyboardPlay().framedSlot();
    // The expert is asked again about the same position, so the check relies on it choosing the
    // same card each time.
    EXPECT_EQ(game.handCards[hinted], expertCardFor(game));

    // Two cores: the seats get the two-chain expert, and so does the hint.
    pressKey(table, XK_x);
    pump();
    choose([](FormOptions* dialog) { dialog->getTwoCoresBox()->setTicked(true); });
    EXPECT_TRUE(table->getOptions().expertOnTwoCores);
    EXPECT_EQ(&game.playerAt(1), &expertPlayer(2));
    pressKey(table, XK_h);
    pump();
    ASSERT_TRUE(table->isHintShown());
    const Place twoCores = firstSlotOf(humanSeat) + table->getKeyboardPlay().framedSlot();
    EXPECT_EQ(game.handCards[twoCores], expertCardFor(game, 2));
}

// H selects a legal card, framed in blue, and names it in the status line
// ("Hint: the 4 of cups"); another key or a click ends
// the hint and drops its mark, Return plays the hinted card.
TEST_F(TableOptionsTest, HMarksALegalCardUntilTheNextKeyOrClick)
{
    reachHumanTurn();
    GameState& game = table->getGame();
    ASSERT_EQ(game.seatToPlay, humanSeat);
    const std::string status = table->getStatusCell()->getCaption();
    // The place is worked out at each call from the present frame. With no frame the slot is -1
    // and the result lies before the human's hand, so it is called only while a hint is shown.
    const auto hintedPlace = [&] {
        return firstSlotOf(humanSeat) + table->getKeyboardPlay().framedSlot();
    };

    pressKey(table, XK_h);
    pump();
    ASSERT_TRUE(table->isHintShown());
    ASSERT_GE(table->getKeyboardPlay().framedSlot(), 0);
    EXPECT_EQ(table->getStatusCell()->getCaption(), "Hint: " + cardName(game.handCards[hintedPlace()]));
    // The frame is blue, so that it shows in the gap between white cards.
    const Point at = table->getCardView(hintedPlace())->getPosition();
    // One pixel left of the card's edge lies in the gap beside it, where only the frame can give
    // this colour.
    EXPECT_EQ(pixelOf(table, at.x - 1, at.y + 50), 0x1E50FFu);
    EXPECT_EQ(game.isLegal(humanSeat, game.handCards[hintedPlace()]), PlayVerdict::Allowed);
    EXPECT_TRUE(game.inHand[hintedPlace()]);

    pressKey(table, XK_x);
    pump();
    EXPECT_FALSE(table->isHintShown());
    // The hint only borrows the status line, so the text that stood there before has to come back.
    EXPECT_EQ(table->getStatusCell()->getCaption(), status);
    EXPECT_EQ(table->getKeyboardPlay().framedSlot(), -1);

    pressKey(table, XK_h);
    pump();
    clickTable(40, 40);
    EXPECT_FALSE(table->isHintShown());
    EXPECT_EQ(table->getKeyboardPlay().framedSlot(), -1);

    pressKey(table, XK_h);
    pump();
    // The place is kept before Return, because playing the card changes the frame and it could not
    // be found from there afterwards.
    const int place = hintedPlace();
    pressKey(table, XK_Return);
    pump();
    EXPECT_FALSE(table->isHintShown());
    EXPECT_FALSE(game.inHand[place]) << "Return played the hinted card";
}
