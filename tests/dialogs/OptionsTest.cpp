// The Options dialog on its own, over a plain owner: the choices it is given
// shown in its controls, each answer reported once to the owner under the
// Options id, the copy it edits, Defaults, and the Rules page it opens over
// itself. Input goes through the real event loop.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "controls/Slider.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormRules.h"

#include <X11/keysym.h>

namespace {

using Results = std::vector<std::pair<DialogId, DialogAnswer>>;

// Every choice away from its default.
GameOptions unusualChoices()
{
    GameOptions options;
    options.markPlayableCards = false;
    options.confirmAbandon = false;
    options.keepPlayerTrick = true;
    options.pauseWhileDialogOpen = true;
    options.sounds = false;
    options.showMatchSummary = false;
    options.sortMyCards = true;
    options.animateCards = false;
    // In tenths of a second: 18 appears as "1.8 s" with the slider at 4, while the default appears
    // as "1.2 s" with the slider at 2.
    options.pauseTenths = 18;
    options.computerPlayer = ComputerPlayer::Strong;
    options.expertOnTwoCores = true;
    return options;
}

// A snapshot of what the controls show. The -1 values match no expected state, so a snapshot that
// was never filled cannot pass for a real one.
struct ShownChoices {
    std::array<bool, optionsCheckCount> ticked {};
    int paceValue = -1;
    std::string paceCaption;
    int player = -1;
    bool twoCores = false;
};

// Reads the controls and not getChoices, because the two differ until OK: after a click on
// Defaults the controls have moved while the choices have not.
ShownChoices shownBy(FormOptions* dialog)
{
    ShownChoices shown;
    for (int i = 0; i < optionsCheckCount; ++i)
        shown.ticked[i] = dialog->getCheckBox(i)->isTicked();
    shown.paceValue = dialog->getPaceSlider()->getValue();
    shown.paceCaption = dialog->getPaceCell()->getCaption();
    shown.player = dialog->getPlayerGroup()->getSelectedIndex();
    shown.twoCores = dialog->getTwoCoresBox()->isTicked();
    return shown;
}

class OptionsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = std::make_unique<RecordingOwner>(ownerLeft, ownerTop, 800, 600);
    }
    void TearDown() override
    {
        // The dialog holds a pointer to its owner, so it is destroyed first.
        dialog.reset();
        DialogTest::TearDown();
        owner.reset();
    }

    // The table's sequence on OPTIONS.
    FormOptions* open(const GameOptions& choices)
    {
        // On a second call the new dialog would be constructed before the assignment destroys the
        // old one.
        dialog = std::make_unique<FormOptions>(owner.get());
        dialog->setDisplay(&testConnection());
        dialog->setChoices(choices);
        dialog->show();
        return dialog.get();
    }

    // Takes a pointer to one of the dialog's button getters and calls it only when the step runs,
    // so a script can be put together before the click is due.
    Step click(ButtonCustom* (FormOptions::*button)() const)
    {
        // The get() is needed, as unique_ptr has no ->* operator.
        return act([this, button] { clickCentreOf(dialog.get(), (dialog.get()->*button)()); });
    }

    // Opening sets all three on the owner, so a proper close has to undo all three.
    void expectOwnerReleased()
    {
        EXPECT_TRUE(owner->isEnabled());
        EXPECT_FALSE(owner->isMarkA());
        EXPECT_EQ(owner->getModalChild(), nullptr);
    }

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<FormOptions> dialog;
};

TEST_F(OptionsTest, ShowsTheChoicesItIsGivenOverItsDisabledOwner)
{
    open(unusualChoices());
    EXPECT_TRUE(dialog->isDialog());
    EXPECT_EQ(dialog->getTitle(), "Options");
    EXPECT_EQ(dialog->getSize(), (Size { 500, 442 }));
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_TRUE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), dialog.get());
    ShownChoices shown = shownBy(dialog.get());
    // Same order as the first eight assignments in unusualChoices, from markPlayableCards to
    // animateCards; each value is the opposite of the one expected after Defaults.
    EXPECT_EQ(shown.ticked,
        (std::array<bool, optionsCheckCount> { false, false, true, true, false, false, true, false }));
    EXPECT_EQ(shown.paceValue, 4);
    EXPECT_EQ(shown.paceCaption, "1.8 s");
    EXPECT_EQ(shown.player, 1);
    EXPECT_TRUE(shown.twoCores);
    const char* const captions[] = { "OK", "Cancel", "Rules...", "Defaults", "Scores..." };
    ButtonCustom* buttons[] = { dialog->getOkButton(), dialog->getCancelButton(),
        dialog->getRulesButton(), dialog->getDefaultsButton(), dialog->getScoresButton() };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->getCaption(), captions[i]);
        // All five share one row, 40 above the bottom edge: 442 - 40 = 402.
        EXPECT_EQ(buttons[i]->getPosition().y, 442 - 40) << captions[i];
    }
    // The loop runs without any input, so that an answer sent merely by showing the dialog would
    // reach the owner before the check.
    ASSERT_TRUE(runScript(owner.get(), { waitViewable(dialog.get()), idle(2) }));
    EXPECT_TRUE(owner->results.empty()) << "showing answers nothing";
}

// Shares its name with a struct of the message box tests but has other fields; the unnamed
// namespace in each file keeps the two types apart.
struct AnswerCase {
    const char* name;
    // A button to click, else a key to press (1: the window manager's close).
    ButtonCustom* (FormOptions::*button)() const;
    unsigned long keysym;
    // What the owner hears; nothing after the window manager's close.
    bool reported;
    // Not looked at when reported is false.
    DialogAnswer answer;
};

void PrintTo(const AnswerCase& answer, std::ostream* out)
{
    *out << answer.name;
}

// Takes over the fixture's open and click and adds the parameter, so each way of closing runs as a
// separate test.
class OptionsAnswerTest : public OptionsTest, public ::testing::WithParamInterface<AnswerCase> { };

// Each way out closes the dialog, releases the owner and reports at most one
// answer; only OK takes what the controls show into the choices.
TEST_P(OptionsAnswerTest, ReportsOnceAndKeepsTheChoicesUnlessConfirmed)
{
    const AnswerCase& how = GetParam();
    open(GameOptions());
    // Capturing how by reference is fine here because the parameter outlives the script. A null
    // button selects the keyboard, and keysym 1 selects the window manager's close instead of a
    // key.
    Step answer = how.button ? click(how.button) : act([this, &how] {
        if (how.keysym == 1)
            sendCloseRequest(dialog.get());
        else
            pressKey(dialog.get(), how.keysym);
    });
    bool closed = false;
    // The script first unticks the sounds box, which starts ticked, so that there is an edit to
    // keep or to drop when the dialog closes.
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(2),
            act([this] { clickCentreOf(dialog.get(), dialog->getCheckBox(checkSounds)); }), idle(3),
            answer, idle(5),
            act([&] { closed = !dialog->isCreated() && dialog->getWindow() == 0; }) }));
    EXPECT_TRUE(closed);
    expectOwnerReleased();
    // At most one entry, so a button that answered twice would fail here as well.
    EXPECT_EQ(owner->results,
        how.reported ? (Results { { DialogId::Options, how.answer } }) : Results {});
    const bool confirmed = how.reported && how.answer == DialogAnswer::Ok;
    // After OK the unticked box has been taken over and sounds is false; after any other way out
    // it is still true. Scores and PlayWithOthers are reported but drop the edit like Cancel.
    EXPECT_EQ(dialog->getChoices().sounds, !confirmed)
        << "the clicked check box counts only after OK";
    // A choice nobody touched stays at its default on every way out.
    EXPECT_TRUE(dialog->getChoices().markPlayableCards);
}

INSTANTIATE_TEST_SUITE_P(Ways, OptionsAnswerTest,
    ::testing::Values(
        AnswerCase { "OkButton", &FormOptions::getOkButton, 0, true, DialogAnswer::Ok },
        AnswerCase { "Return", nullptr, XK_Return, true, DialogAnswer::Ok },
        AnswerCase { "Delete", nullptr, XK_Delete, true, DialogAnswer::Ok },
        AnswerCase { "CancelButton", &FormOptions::getCancelButton, 0, true, DialogAnswer::Cancel },
        AnswerCase { "Escape", nullptr, XK_Escape, true, DialogAnswer::Cancel },
        AnswerCase { "ScoresButton", &FormOptions::getScoresButton, 0, true, DialogAnswer::Scores },
        AnswerCase { "PlayButton", &FormOptions::getPlayButton, 0, true,
            DialogAnswer::PlayWithOthers },
        AnswerCase { "WindowManager", nullptr, 1, false, DialogAnswer::Closed }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Defaults puts the controls back and closes nothing; Rules... opens the
// page over the dialog, which then answers no key until the page is closed.
TEST_F(OptionsTest, DefaultsAndTheRulesPageAnswerNothing)
{
    // Starting away from the defaults means every check box, the slider and the player group have
    // to move when Defaults is clicked.
    open(unusualChoices());
    ShownChoices afterDefaults;
    bool openAfterDefaults = false, pageShown = false, dialogDisabled = false;
    bool pageClosed = false, dialogOpenUnderPage = false;
    FormRules* page = nullptr;
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(2), click(&FormOptions::getDefaultsButton), idle(3),
            act([&] {
                afterDefaults = shownBy(dialog.get());
                openAfterDefaults = dialog->isCreated();
            }),
            click(&FormOptions::getRulesButton),
            [&] {
                // Tried again at each tick: the page pointer may still be null until the click on
                // Rules... has been handled. If the page never shows, the guard in runScript ends
                // the test.
                page = dialog->getRulesPage();
                return page && isViewable(page);
            },
            idle(2), act([&] {
                pageShown = page->getOwnerForm() == dialog.get();
                dialogDisabled = !dialog->isEnabled();
                // Return would confirm an enabled dialog. Here it is sent to the disabled one, and
                // the later checks that the dialog is still open and the results are empty prove
                // it was ignored.
                pressKey(dialog.get(), XK_Return);
            }),
            idle(3), act([&] { pressKey(page, XK_Escape); }), idle(5), act([&] {
                // The page is read after it has closed, so this relies on the dialog keeping the
                // closed page allocated.
                pageClosed = !page->isCreated();
                dialogOpenUnderPage = dialog->isCreated() && dialog->isEnabled();
            }) }));
    // Written out by hand instead of taken from a fresh GameOptions, so a changed default shows up
    // as a failure. The twoCores field keeps its initial false.
    ShownChoices defaults;
    defaults.ticked = { true, true, false, false, true, true, false, true };
    defaults.paceValue = 2;
    defaults.paceCaption = "1.2 s";
    defaults.player = 0;
    // Compared field by field, since ShownChoices has no equality operator.
    EXPECT_EQ(afterDefaults.ticked, defaults.ticked);
    EXPECT_EQ(afterDefaults.paceValue, defaults.paceValue);
    EXPECT_EQ(afterDefaults.paceCaption, defaults.paceCaption);
    EXPECT_EQ(afterDefaults.player, defaults.player);
    EXPECT_FALSE(afterDefaults.twoCores);
    EXPECT_TRUE(openAfterDefaults);
    EXPECT_TRUE(pageShown);
    EXPECT_TRUE(dialogDisabled);
    EXPECT_TRUE(pageClosed);
    EXPECT_TRUE(dialogOpenUnderPage);
    EXPECT_FALSE(owner->isEnabled()) << "the owner stays disabled under the dialog";
    EXPECT_TRUE(owner->results.empty());
    // The slider already shows 1.2 s, yet the choices keep 18 tenths, because only OK copies the
    // controls into them.
    EXPECT_EQ(dialog->getChoices().pauseTenths, 18) << "Defaults changes the controls only";
}

} // namespace
