// The "Play with others" dialog on its own, over a plain owner: the entries
// it is given shown in its controls, Host and Join each keeping what was
// typed for them, the list of players, and each answer reported once under
// its id with what the boxes held. Input goes through the real event loop.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/OptionBox.h"
#include "controls/TextBoxCustom.h"
#include "dialogs/FormPlayWithOthers.h"

#include <X11/keysym.h>

namespace {

using Results = std::vector<std::pair<DialogId, DialogAnswer>>;

// Host and Join get different addresses and codes, so a mix-up between the two shows in the
// checks. The join flag keeps its default, from which the tests expect the dialog to open on Host
// (way 0).
PlayWithOthersEntries givenEntries()
{
    PlayWithOthersEntries entries;
    entries.name = "Ada";
    entries.hostPort = "47474";
    entries.hostCode = "KMN479";
    entries.joinAddress = "192.0.2.7:5000";
    entries.joinCode = "";
    return entries;
}

// Holds the owner and the dialog for one test. The Step helpers only describe input: it happens
// when runScript reaches them, so they look up the dialog and its controls at that time.
class PlayWithOthersTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = std::make_unique<RecordingOwner>(ownerLeft, ownerTop, 800, 600);
    }
    void TearDown() override
    {
        // The dialog was built with a raw pointer to the owner, so it has to go while the owner
        // still exists.
        dialog.reset();
        DialogTest::TearDown();
        owner.reset();
    }

    // Entries are set before show(), so the boxes are already filled when the window appears. The
    // fixture keeps ownership of the returned dialog.
    FormPlayWithOthers* open(const PlayWithOthersEntries& entries)
    {
        dialog = std::make_unique<FormPlayWithOthers>(owner.get());
        dialog->setDisplay(&testConnection());
        dialog->setEntries(entries);
        dialog->show();
        return dialog.get();
    }

    // Clicks the option group's row (0 Host, 1 Join).
    Step chooseWay(int row)
    {
        // Aims at the middle of the row: row 1 is one and a half row heights below the group's
        // top, and 30 to the right of its left edge.
        return act([this, row] {
            OptionBox* group = dialog->getWayGroup();
            clickAt(dialog.get(), group->getPosition().x + 30,
                group->getPosition().y + row * OptionBox::rowHeight + OptionBox::rowHeight / 2);
        });
    }

    // Takes the getter instead of the box, so the box is looked up when the step runs. The getter
    // and the text are captured by value because the step outlives this call. The click comes
    // first so that the keys go to that box.
    Step typeInto(TextBoxCustom* (FormPlayWithOthers::*box)() const, std::string text)
    {
        return act([this, box, text] {
            clickCentreOf(dialog.get(), (dialog.get()->*box)());
            typeText(dialog.get(), text);
        });
    }

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<FormPlayWithOthers> dialog;
};

// A copy of what the controls show at one moment. The script goes on changing the same controls
// before the expectations run, so reading them afterwards would give only the last state.
struct Shown {
    std::string name;
    // Neither Host (0) nor Join (1), so a snapshot that was never filled cannot pass for one of
    // them.
    int way = -1;
    std::string addressLabel;
    std::string address;
    std::string code;
};

Shown shownBy(FormPlayWithOthers* dialog)
{
    // The values fill Shown by position, so their order has to follow its members.
    return { dialog->getNameBox()->getCaption(), dialog->getWayGroup()->getSelectedIndex(),
        dialog->getAddressLabel()->getCaption(), dialog->getAddressBox()->getCaption(),
        dialog->getCodeBox()->getCaption() };
}

TEST_F(PlayWithOthersTest, ShowsItsEntriesOverItsDisabledOwner)
{
    open(givenEntries());
    ASSERT_TRUE(runScript(owner.get(), { waitViewable(dialog.get()), idle(2) }));
    EXPECT_EQ(dialog->getTitle(), "Play with others");
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_EQ(owner->getModalChild(), dialog.get());
    const Shown shown = shownBy(dialog.get());
    EXPECT_EQ(shown.name, "Ada");
    EXPECT_EQ(shown.way, 0);
    EXPECT_EQ(shown.addressLabel, "Port:");
    EXPECT_EQ(shown.address, "47474");
    EXPECT_EQ(shown.code, "KMN479");
    EXPECT_EQ(dialog->getCodeLabel()->getCaption(), "Table code:");
    // open() gives the dialog no players, so the first line of the list holds this message instead
    // of a name.
    EXPECT_EQ(dialog->getPlayerCell(0)->getCaption(), "Nobody is at a network table.");
    EXPECT_EQ(dialog->getOkButton()->getCaption(), "OK");
    EXPECT_EQ(dialog->getCancelButton()->getCaption(), "Cancel");
    EXPECT_TRUE(owner->results.empty()) << "showing answers nothing";
}

TEST_F(PlayWithOthersTest, ListsWhoSitsWhere)
{
    // The dialog is built here without open() because the players are to be set before show(). The
    // loop below reads an entry for each index under playerLines, so this list must have at least
    // that many.
    const std::vector<std::string> lines = { "Bea", "PC 2 (computer)", "Cleo", "Ada (you)" };
    dialog = std::make_unique<FormPlayWithOthers>(owner.get());
    dialog->setDisplay(&testConnection());
    dialog->setEntries(givenEntries());
    dialog->setPlayers(lines);
    dialog->show();
    ASSERT_TRUE(runScript(owner.get(), { waitViewable(dialog.get()), idle(2) }));
    for (int i = 0; i < FormPlayWithOthers::playerLines; ++i)
        EXPECT_EQ(dialog->getPlayerCell(i)->getCaption(), lines[i]);
}

// Host and Join each keep their own address and code; the name is shared;
// OK reports the way chosen last with what was typed.
TEST_F(PlayWithOthersTest, HostAndJoinKeepTheirOwnEntries)
{
    open(givenEntries());
    Shown onJoin, backOnHost;
    // The route is Host, Join, type a code, Host, Join, OK. Going back to Host shows that the
    // typed code did not replace the host's, and choosing Join again before OK shows that it was
    // kept.
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(2), chooseWay(1), idle(3),
            act([&] { onJoin = shownBy(dialog.get()); }),
            typeInto(&FormPlayWithOthers::getCodeBox, "ZX81QW"), idle(3), chooseWay(0), idle(3),
            act([&] { backOnHost = shownBy(dialog.get()); }), chooseWay(1), idle(3),
            act([this] { clickCentreOf(dialog.get(), dialog->getOkButton()); }), idle(5) }));
    EXPECT_EQ(onJoin.way, 1);
    EXPECT_EQ(onJoin.addressLabel, "Address:");
    EXPECT_EQ(onJoin.address, "192.0.2.7:5000");
    EXPECT_EQ(onJoin.code, "");
    EXPECT_EQ(backOnHost.addressLabel, "Port:");
    EXPECT_EQ(backOnHost.address, "47474");
    EXPECT_EQ(backOnHost.code, "KMN479");
    // The whole list is compared, so a second answer or one under another id fails as well.
    EXPECT_EQ(owner->results, (Results { { DialogId::PlayWithOthers, DialogAnswer::Ok } }));
    // Closing the dialog does not destroy the object, which the fixture owns, so its entries can
    // still be read after OK.
    const PlayWithOthersEntries& entries = dialog->getEntries();
    EXPECT_TRUE(entries.join);
    EXPECT_EQ(entries.joinCode, "ZX81QW");
    EXPECT_EQ(entries.joinAddress, "192.0.2.7:5000");
    EXPECT_EQ(entries.hostCode, "KMN479");
    EXPECT_EQ(entries.name, "Ada");
}

// One way out of the dialog and what it should lead to. When button is null, keysym decides; when
// reported is false, no answer may reach the owner and the answer field is not compared.
struct AnswerCase {
    const char* name;
    // A button to click, else a key to press (1: the window manager's close).
    ButtonCustom* (FormPlayWithOthers::*button)() const;
    unsigned long keysym;
    bool reported;
    DialogAnswer answer;
};

// GoogleTest finds this function by the parameter's type and prints the name in its messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const AnswerCase& answer, std::ostream* out)
{
    *out << answer.name;
}

// Adds a parameter to the fixture, so the cases below reuse its owner, open() and steps.
class PlayWithOthersAnswerTest : public PlayWithOthersTest,
                                 public ::testing::WithParamInterface<AnswerCase> { };

// Each way out closes the dialog, releases the owner and reports at most one
// answer; only OK takes what the boxes hold.
TEST_P(PlayWithOthersAnswerTest, ReportsOnceAndTakesTheBoxesOnlyOnOk)
{
    const AnswerCase& how = GetParam();
    open(givenEntries());
    // Both branches build a step that runs later. They capture the parameter by reference, which
    // holds because the script finishes inside this test body.
    Step answer = how.button
        ? act([this, &how] { clickCentreOf(dialog.get(), (dialog.get()->*how.button)()); })
        : act([this, &how] {
              if (how.keysym == 1)
                  sendCloseRequest(dialog.get());
              else
                  pressKey(dialog.get(), how.keysym);
          });
    bool closed = false;
    // The name is changed before leaving, so every case has an edit that is either taken or
    // dropped.
    ASSERT_TRUE(runScript(owner.get(),
        { waitViewable(dialog.get()), idle(2), typeInto(&FormPlayWithOthers::getNameBox, "ne"),
            idle(3), answer, idle(5),
            act([&] { closed = !dialog->isCreated() && dialog->getWindow() == 0; }) }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(owner->getModalChild(), nullptr);
    EXPECT_EQ(owner->results,
        how.reported ? (Results { { DialogId::PlayWithOthers, how.answer } }) : Results {});
    // True for the OK button and Return, the two cases that report Ok.
    const bool confirmed = how.reported && how.answer == DialogAnswer::Ok;
    // The typed "ne" lands after "Ada", giving "Adane" when confirmed. After Cancel or a close
    // request the entries still hold the name they were given.
    EXPECT_EQ(dialog->getEntries().name, confirmed ? "Adane" : "Ada");
    EXPECT_FALSE(dialog->getEntries().join);
}

// Each case's name becomes the last part of the test name, so names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, PlayWithOthersAnswerTest,
    ::testing::Values(
        AnswerCase { "OkButton", &FormPlayWithOthers::getOkButton, 0, true, DialogAnswer::Ok },
        AnswerCase { "Return", nullptr, XK_Return, true, DialogAnswer::Ok },
        AnswerCase { "CancelButton", &FormPlayWithOthers::getCancelButton, 0, true,
            DialogAnswer::Cancel },
        AnswerCase { "Escape", nullptr, XK_Escape, true, DialogAnswer::Cancel },
        AnswerCase { "WindowManager", nullptr, 1, false, DialogAnswer::Closed }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

} // namespace
