/*
 * Drives the dialog that asks for a player's name over a RecordingOwner and checks what ends up in
 * enteredPlayerName. The fixture opens the dialog through openDialog, which also hooks countClose
 * into it, and most tests then play a script of clicks and keys with runScript. What has to be
 * seen while the event loop runs is noted by a step; the stored name, the close count, the owner's
 * state and the recorded beeps are checked after it.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/TextBoxCustom.h"
#include "dialogs/FormNamePlayer.h"
#include "toolkit/Application.h"

#include <X11/keysym.h>
#include <sys/stat.h>

namespace {

// Lives outside the fixture because countClose gets no pointer to the test; SetUp puts it back to
// 0.
int closeCount = 0;

void countClose(GUIElement*)
{
    ++closeCount;
}

// One line in the FakePrograms format: the program name, then its single argument.
const std::vector<std::string> oneBeep = { "aplay|Data/beep.wav" };
const std::vector<std::string> noCalls;

class NamePlayerTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Must come before mkdir: FakePrograms makes a fresh folder the working directory, and the
        // relative Data path has to land there.
        programs = std::make_unique<FakePrograms>(std::vector<std::string> { "aplay" });
        mkdir("Data", 0755);
        writeWholeFile("Data/beep.wav", "RIFF");
        owner = new RecordingOwner(ownerLeft, ownerTop, 800, 600);
        closeCount = 0;
        // Not empty on purpose, so that finding "" after openDialog proves that opening cleared
        // it.
        enteredPlayerName = "left over";
    }
    void TearDown() override
    {
        heldDialog.reset();
        DialogTest::TearDown();
        delete owner;
        programs.reset();
    }

    // The table form's openPlayerNameDialog, with a counting onClose.
    void openDialog()
    {
        openPlayerNameDialogOver(owner, heldDialog);
        // Fetched again at each opening: the call replaces the held dialog, and a pointer kept
        // from before would dangle. The new dialog also needs its own countClose.
        dialog = heldDialog.get();
        dialog->setOnClose(countClose);
    }

    Step clickOk()
    {
        return act([this] {
            Point at = dialog->getOkButton()->getPosition();
            // Half of the 80 x 28 button, so the click lands in its middle: 85 + 40 = 125, 80 + 14
            // = 94.
            clickAt(dialog, at.x + 40, at.y + 14);
        });
    }

    struct After {
        bool open = false;
        bool nameBoxFocused = false;
    };
    // The step keeps a reference, so the After object must outlive runScript. It looks at the
    // dialog while the loop is still running, before the loop's end can change the windows.
    Step observe(After& after)
    {
        return act([this, &after] {
            after.open = dialog->isCreated();
            after.nameBoxFocused = focusElement == dialog->getNameBox();
        });
    }

    std::unique_ptr<FakePrograms> programs;
    RecordingOwner* owner = nullptr;
    std::unique_ptr<FormNamePlayer> heldDialog;
    // Borrowed from heldDialog, which owns the dialog.
    FormNamePlayer* dialog = nullptr;
};

TEST_F(NamePlayerTest, OpensCentredWithPromptBoxAndButton)
{
    Point ownerAt = owner->getPosition();
    openDialog();
    EXPECT_EQ(enteredPlayerName, "");
    EXPECT_TRUE(dialog->isDialog());
    EXPECT_EQ(dialog->getTitle(), "Classifica");
    EXPECT_EQ(dialog->getSize(), (Size { 250, 115 }));
    EXPECT_EQ(dialog->getOwnerForm(), owner);
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_TRUE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), dialog);
    XWindowAttributes placed;
    XGetWindowAttributes(display, dialog->getWindow(), &placed);
    // Centred on the 800 x 600 owner: (800 - 250) / 2 = 275 across, and (600 - 115) / 2 = 242.5
    // down, cut to 242.
    EXPECT_EQ(placed.x, ownerAt.x + 275);
    EXPECT_EQ(placed.y, ownerAt.y + 242);

    CellControl* prompt = dialog->getPromptCell();
    EXPECT_EQ(prompt->getCaption(), "Enter your name:");
    EXPECT_EQ(prompt->getTextAlign(), 2);
    EXPECT_EQ(prompt->getPosition(), (Point { 0, 15 }));
    EXPECT_EQ(prompt->getSize(), (Size { 250, 14 }));
    TextBoxCustom* box = dialog->getNameBox();
    // Centred with the same rounding down: (250 - 125) / 2 = 62, leaving 63 at the right.
    EXPECT_EQ(box->getPosition(), (Point { 62, 45 }));
    EXPECT_EQ(box->getWidth(), 125);
    EXPECT_EQ(box->getMaxLength(), 10);
    EXPECT_TRUE(box->isStyleFlagB());
    EXPECT_EQ(box->getCaption(), "");
    EXPECT_EQ(focusElement, box);
    ButtonCustom* ok = dialog->getOkButton();
    EXPECT_EQ(ok->getCaption(), "OK");
    EXPECT_EQ(ok->getPosition(), (Point { 85, 80 }));
    EXPECT_EQ(ok->getSize(), (Size { 80, 28 }));
}

struct ConfirmCase {
    const char* name;
    unsigned long keysym; // 0: a click on "OK"
};

// Found by googletest through argument-dependent lookup, so it has to stay in the namespace of
// ConfirmCase.
void PrintTo(const ConfirmCase& how, std::ostream* out)
{
    *out << how.name;
}

class NamePlayerConfirmTest : public NamePlayerTest,
                              public ::testing::WithParamInterface<ConfirmCase> {
protected:
    Step confirm()
    {
        unsigned long keysym = GetParam().keysym;
        if (keysym == 0)
            return clickOk();
        return act([this, keysym] { pressKey(dialog, keysym); });
    }
};

// With nothing typed, the confirmation beeps once, keeps the dialog open
// with the focus in the text box and stores nothing.
TEST_P(NamePlayerConfirmTest, EmptyTextBeepsAndStays)
{
    openDialog();
    After after;
    ASSERT_TRUE(
        runScript(owner, { waitViewable(dialog), idle(3), confirm(), idle(5), observe(after) }));
    EXPECT_TRUE(after.open);
    EXPECT_TRUE(after.nameBoxFocused);
    EXPECT_EQ(enteredPlayerName, "");
    EXPECT_EQ(closeCount, 0);
    EXPECT_FALSE(owner->isEnabled());
    // waitForCalls lingers after the first line, so a second beep would make the lists differ.
    EXPECT_EQ(programs->waitForCalls(1), oneBeep);
}

// A typed name is stored exactly, the owner is released and the caller's
// onClose fires once.
TEST_P(NamePlayerConfirmTest, TypedNameIsStored)
{
    openDialog();
    After after;
    ASSERT_TRUE(runScript(owner,
        { waitViewable(dialog), idle(3), act([this] { typeText(dialog, "anna"); }), idle(3),
            confirm(), idle(5), observe(after) }));
    // False is also the starting value; it counts because runScript returned true, so observe did
    // run.
    EXPECT_FALSE(after.open);
    EXPECT_EQ(enteredPlayerName, "anna");
    EXPECT_EQ(closeCount, 1);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), nullptr);
    // Even with a count of 0 this waits a little, which lets a late beep show up.
    EXPECT_EQ(programs->waitForCalls(0), noCalls);
}

INSTANTIATE_TEST_SUITE_P(Ways, NamePlayerConfirmTest,
    ::testing::Values(ConfirmCase { "OkButton", 0 }, ConfirmCase { "Return", XK_Return },
        ConfirmCase { "Delete", XK_Delete }),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// Letters beyond ASCII that the fonts show (Latin-1) are typed like any
// other and kept in Latin-1, as the box shows them; a key that gives no
// character the fonts have (a Greek letter, F5) does nothing, not even beep.
TEST_F(NamePlayerTest, LatinLettersBeyondAsciiAreTypedAndOtherKeysDoNothing)
{
    // The accented letter comes last, first and in the middle. A hex escape swallows every hex
    // digit after it, so a name with a letter from a to f right behind the escape would need a
    // split literal. All names fit the box's limit of 10 characters.
    for (const std::string name : { "Zo\xEB", "Niccol\xF2", "\xC9lodie", "Fran\xE7ois" }) {
        openDialog();
        ASSERT_TRUE(runScript(owner,
            { waitViewable(dialog), idle(3), act([&] { typeText(dialog, name); }),
                act([this] { pressKey(dialog, XK_Greek_alpha); }),
                act([this] { pressKey(dialog, XK_F5); }), idle(3),
                act([this] { pressKey(dialog, XK_Return); }), idle(5) }))
            << name;
        EXPECT_EQ(enteredPlayerName, name);
    }
    // Checked once after the loop, as the recorded calls of all four rounds share one file.
    EXPECT_EQ(programs->waitForCalls(0), noCalls);
}

// The window manager's close releases the owner and stores nothing, even
// with a name typed.
TEST_F(NamePlayerTest, WindowManagerCloseLeavesTheNameEmpty)
{
    openDialog();
    After after;
    ASSERT_TRUE(runScript(owner,
        { waitViewable(dialog), idle(3), act([this] { typeText(dialog, "bob"); }), idle(3),
            act([this] { sendCloseRequest(dialog); }), idle(5), observe(after) }));
    EXPECT_FALSE(after.open);
    EXPECT_EQ(enteredPlayerName, "");
    // onClose fires on this way out too, so a caller has to look at the name to tell a
    // confirmation from a plain close.
    EXPECT_EQ(closeCount, 1);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), nullptr);
}

// Return on the focused "OK" button clicks it, and the same Return then
// reaches the form; the dialog closes once.
TEST_F(NamePlayerTest, ReturnOnTheFocusedButtonClosesOnce)
{
    openDialog();
    bool buttonFocused = false;
    // A name is typed first because an empty box would refuse the confirmation and stay open.
    ASSERT_TRUE(runScript(owner,
        { waitViewable(dialog), idle(3), act([this] { typeText(dialog, "bo"); }), idle(2),
            act([this] { pressKey(dialog, XK_Tab); }), idle(2),
            act([&] { buttonFocused = focusElement == dialog->getOkButton(); }),
            act([this] { pressKey(dialog, XK_Return); }), idle(5) }));
    EXPECT_TRUE(buttonFocused);
    EXPECT_EQ(enteredPlayerName, "bo");
    // Would be 2 if the button's click and the form's own handling of Return each closed the
    // dialog.
    EXPECT_EQ(closeCount, 1);
}

// Every new dialog empties the stored name; opening again replaces the held
// dialog with a fresh one.
TEST_F(NamePlayerTest, NewDialogEmptiesTheName)
{
    openDialog();
    ASSERT_TRUE(runScript(owner,
        { waitViewable(dialog), idle(2), act([this] { typeText(dialog, "carla"); }), idle(2),
            act([this] { pressKey(dialog, XK_Return); }), idle(3) }));
    ASSERT_EQ(enteredPlayerName, "carla");
    // Ids are compared instead of addresses, since a new box may be allocated where the freed one
    // was.
    int32_t firstBoxId = dialog->getNameBox()->getId();
    openDialog();
    EXPECT_EQ(enteredPlayerName, "");
    EXPECT_NE(dialog->getNameBox()->getId(), firstBoxId);

    enteredPlayerName = "dario";
    // Built directly, without an owner and without being shown: the constructor alone empties the
    // name, and releaseOwner has to cope with a null owner.
    FormNamePlayer alone(nullptr, "Alone");
    EXPECT_EQ(enteredPlayerName, "");
    EXPECT_EQ(alone.getOwnerForm(), nullptr);
    EXPECT_TRUE(alone.releaseOwner());
}

} // namespace
