// The text box against the X server, typed into and clicked through the
// event loop's dispatch. The beep is counted with a stand-in "aplay" first on
// PATH and a "Data/beep.wav" in the test's working directory.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "TestSupport.h"

#include "controls/TextBoxCustom.h"
#include "toolkit/Application.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Counts the beeps: every "aplay" call appends one line to a file.
class BeepCounter {
public:
    BeepCounter()
        : path("PATH", (bin.path() + ":" + std::getenv("PATH")).c_str())
    {
        writeWholeFile(bin.file("aplay"), "#!/bin/sh\necho beep >> " + bin.file("beeps") + "\n");
        chmod(bin.file("aplay").c_str(), 0755);
        mkdir("Data", 0777);
        writeWholeFile("Data/beep.wav", "");
    }
    // Waits for every child to end, then counts the lines written.
    int count() const
    {
        while (waitpid(-1, nullptr, 0) > 0) { }
        std::string text = readWholeFile(bin.file("beeps"));
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

private:
    TempDir bin;
    EnvGuard path;
};

class TextBoxTest : public ControlFixture {
protected:
    // A box on the form, shown, with the focus given by a click on it.
    TextBoxCustom* makeBox(
        const std::string& text, int width, int height, void (*configure)(TextBoxCustom&) = nullptr)
    {
        box = new TextBoxCustom(form, text);
        owned.reset(box);
        if (configure)
            configure(*box);
        box->setPosition(boxX, boxY);
        box->setSize(width, height);
        box->show();
        return box;
    }
    void focusBox() { clickAt(boxX + 3, boxY + 8); }
    void type(Keysym keysym)
    {
        pressKey(keysym);
        releaseKey(keysym);
    }
    // Lower-case letters, digits, blanks and points (no Shift is pressed).
    void typeText(const std::string& text)
    {
        for (char c : text)
            type(c == ' ' ? XK_space : c == '.' ? XK_period : static_cast<Keysym>(c));
    }
    // Pixels of cell (column, row) as the renderer lays it out.
    Snapshot cellShot(int column, int row) const
    {
        return grab(boxX + 3 + column * box->getCellWidth() + 1,
            boxY + 2 + row * box->getCellHeight() + 1, box->getCellWidth() - 1,
            box->getCellHeight() - 1);
    }
    void TearDown() override
    {
        owned.reset();
        ControlFixture::TearDown();
    }

    static constexpr int boxX = 10;
    static constexpr int boxY = 10;
    BeepCounter beeps;
    TextBoxCustom* box = nullptr;
    std::unique_ptr<TextBoxCustom> owned;
};

TEST_F(TextBoxTest, TypingPastMaxLengthBeepsAndKeepsTenCharacters)
{
    makeBox("", 300, 30, [](TextBoxCustom& b) { b.setMaxLength(10); });
    focusBox();
    ASSERT_EQ(focusElement, box);
    typeText("abcdefghij");
    EXPECT_EQ(beeps.count(), 0);
    typeText("k");
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(box->getCaption(), "abcdefghij");
    EXPECT_EQ(box->getCursor(), 10);
    EXPECT_EQ(box->getTextLength(), 10);
}

TEST_F(TextBoxTest, DateBoxWritesItsSeparatorsAndBackspaceTakesOneDigit)
{
    makeBox("", 300, 30, [](TextBoxCustom& b) { b.setDateMode(true); });
    ASSERT_GE(box->getColumns(), 10);
    focusBox();
    typeText("25121999");
    EXPECT_EQ(box->getCaption(), "25/12/1999");
    EXPECT_EQ(box->getCursor(), 10);
    typeText("1");
    EXPECT_EQ(beeps.count(), 1) << "an eleventh character does not fit the date";
    type(XK_BackSpace);
    EXPECT_EQ(box->getCaption(), "25/12/199");
    EXPECT_EQ(box->getCursor(), 9);
    EXPECT_EQ(box->getTextLength(), 9);
    typeText("x");
    EXPECT_EQ(box->getCaption(), "25/12/199");
    EXPECT_EQ(beeps.count(), 2) << "a date box takes digits only";
}

TEST_F(TextBoxTest, PasswordShowsStarsWhileTheCaptionKeepsTheLetters)
{
    makeBox("", 300, 30, [](TextBoxCustom& b) { b.setPassword(true); });
    focusBox();
    typeText("ab c");
    type(XK_Left); // the caret leaves the cell after the text
    type(XK_Left);
    type(XK_Left);
    type(XK_Left);
    EXPECT_EQ(box->getCaption(), "ab c");
    const std::vector<TextCell>& cells = box->getCells();
    EXPECT_EQ(cells[0].ch, '*');
    EXPECT_EQ(cells[1].ch, '*');
    EXPECT_EQ(cells[2].ch, ' ');
    EXPECT_EQ(cells[3].ch, '*');
    // The screen shows the same star in the three cells that are not the
    // caret, and the blank cell is plain background.
    EXPECT_TRUE(cellShot(1, 0) == cellShot(3, 0));
    EXPECT_EQ(inkBox(boxX + 3 + 2 * box->getCellWidth() + 1, boxY + 3, box->getCellWidth() - 1,
                  box->getCellHeight() - 1, 0xFFFFFF)
                  .empty(),
        true);
    EXPECT_GT(countColour(boxX + 3 + box->getCellWidth(), boxY + 3, box->getCellWidth(),
                  box->getCellHeight(), 0x000000),
        0);
}

TEST_F(TextBoxTest, OneRowBoxRefusesTheCharacterAfterTheLastColumn)
{
    makeBox("", 100, 10);
    ASSERT_EQ(box->getRows(), 1);
    int columns = box->getColumns();
    ASSERT_GT(columns, 2);
    focusBox();
    typeText(std::string(static_cast<size_t>(columns), 'w'));
    EXPECT_EQ(beeps.count(), 0);
    typeText("z");
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(box->getCaption(), std::string(static_cast<size_t>(columns), 'w'));
    EXPECT_EQ(box->getCursor(), columns);
    // The count of entered characters matches the text shown, so Right at
    // the end is refused and later typing cannot hide text past the grid.
    EXPECT_EQ(box->getTextLength(), columns);
    type(XK_Right);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(box->getCursor(), columns);
    typeText("q");
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_EQ(box->getCaption(), std::string(static_cast<size_t>(columns), 'w'));
}

// A box larger than the cell cache (rows x columns above maxCells) ends its
// grid at the last cached cell: the character that would land there is
// refused like one below the last row, single-line or multi-line.
TEST_F(TextBoxTest, GridOfALargeBoxEndsAtTheLastCachedCell)
{
    for (bool multiLine : { false, true }) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        dispatchPendingEvents();
        int before = beeps.count();
        std::string text(static_cast<size_t>(TextBoxCustom::maxCells), 'x');
        owned.reset();
        box = new TextBoxCustom(form, multiLine ? "" : text);
        owned.reset(box);
        box->setMaxLength(multiLine ? 256 : 2000);
        box->setInsertMode(multiLine);
        box->setPosition(boxX, boxY);
        box->setSize(1200, 800);
        // The first paint draws every cached cell, one round trip per call
        // while the connection is synchronous; the errors are counted all
        // the same once it is synchronous again.
        XSynchronize(display, False);
        box->show();
        XSynchronize(display, True);
        int columns = box->getColumns();
        ASSERT_GT(box->getRows() * columns, TextBoxCustom::maxCells);
        if (multiLine) {
            // Line breaks reach the last cached cell with few characters.
            text = std::string(static_cast<size_t>(TextBoxCustom::maxCells / columns), '\r')
                + std::string(static_cast<size_t>(TextBoxCustom::maxCells % columns), 'x');
            box->setCaption(text);
        }
        // A repaint still queued would run between the key's press and
        // release, long enough for the server to repeat the key.
        dispatchPendingEvents();
        box->setFocusMark();
        ASSERT_EQ(box->getCursor(), static_cast<int>(text.size()));
        typeText("y");
        EXPECT_EQ(beeps.count() - before, 1);
        EXPECT_EQ(box->getCaption(), text);
        EXPECT_EQ(box->getCursor(), static_cast<int>(text.size()));
        EXPECT_EQ(box->getCells().size(), static_cast<size_t>(TextBoxCustom::maxCells));
    }
}

// Tab passes a box that was never shown by; with the focus put on it, it has
// no buffer yet and takes no characters until it is shown.
TEST_F(TextBoxTest, BoxNotYetShownTakesNoCharacters)
{
    box = new TextBoxCustom(form, "ab");
    owned.reset(box);
    focusElement = nullptr;
    type(XK_Tab);
    EXPECT_EQ(focusElement, nullptr);
    focusElement = box;
    box->gotFocus();
    typeText("c");
    type(XK_BackSpace);
    type(XK_Delete);
    EXPECT_EQ(box->getCaption(), "ab");
    EXPECT_EQ(beeps.count(), 0);
    box->setPosition(boxX, boxY);
    box->setSize(200, 30);
    box->show();
    EXPECT_EQ(box->getCaption(), "ab");
}

TEST_F(TextBoxTest, DisabledBoxIsGreyAndIgnoresTyping)
{
    makeBox("Hello", 200, 30, [](TextBoxCustom& b) { b.setActive(false); });
    box->setFocusMark();
    ASSERT_EQ(focusElement, box);
    typeText("xy");
    EXPECT_EQ(box->getCaption(), "Hello");
    EXPECT_EQ(beeps.count(), 0);
    int inner = 200 - 6;
    EXPECT_GT(countColour(boxX + 3, boxY + 3, inner, 20, TextBoxCustom::disabledTextColor), 0);
    EXPECT_EQ(countColour(boxX + 3, boxY + 3, inner, 20, 0x000000), 0);
    EXPECT_EQ(countColour(boxX + 3, boxY + 3, inner, 20, 0xFFFFFF), 0);
    EXPECT_EQ(pixel(boxX + inner, boxY + 10), TextBoxCustom::disabledBackColor);
}

TEST_F(TextBoxTest, CaretCellIsYellowAndFollowsAClick)
{
    makeBox("hello", 200, 30);
    focusBox();
    int cw = box->getCellWidth();
    // The click lands in the second cell.
    clickAt(boxX + cw + cw / 2, boxY + 12);
    EXPECT_EQ(box->getCursor(), 1);
    EXPECT_GT(countColour(boxX + 3 + cw, boxY + 3, cw - 1, 5, TextBoxCustom::caretDefault), 0);
    EXPECT_EQ(countColour(boxX + 3, boxY + 3, cw - 1, 5, TextBoxCustom::caretDefault), 0);
    // A click far right of the text stops at its end.
    clickAt(boxX + 150, boxY + 12);
    EXPECT_EQ(box->getCursor(), 5);
    type(XK_Left);
    type(XK_Left);
    EXPECT_EQ(box->getCursor(), 3);
    typeText("z");
    EXPECT_EQ(box->getCaption(), "helzo");
}

TEST_F(TextBoxTest, DigitsWithOneDecimalPoint)
{
    makeBox("", 300, 30, [](TextBoxCustom& b) {
        b.setDigitsOnly(true);
        b.setAllowDecimalPoint(true);
    });
    focusBox();
    // One beep plays at a time; counting waits for it to end.
    typeText("1a");
    EXPECT_EQ(beeps.count(), 1);
    typeText(".2.3");
    EXPECT_EQ(box->getCaption(), "1.23");
    EXPECT_EQ(beeps.count(), 2);
    type(XK_BackSpace);
    type(XK_BackSpace);
    type(XK_BackSpace);
    type(XK_BackSpace);
    EXPECT_EQ(box->getCaption(), "");
    type(XK_BackSpace);
    EXPECT_EQ(beeps.count(), 3) << "Backspace at the start beeps";
}

TEST_F(TextBoxTest, InsertModeInsertsDeletesAndBreaksLines)
{
    makeBox("abc", 200, 80, [](TextBoxCustom& b) { b.setInsertMode(true); });
    ASSERT_GE(box->getRows(), 2);
    focusBox();
    clickAt(boxX + box->getCellWidth() + 2, boxY + 12);
    ASSERT_EQ(box->getCursor(), 1);
    typeText("x");
    EXPECT_EQ(box->getCaption(), "axbc");
    EXPECT_EQ(box->getCursor(), 2);
    type(XK_Delete);
    EXPECT_EQ(box->getCaption(), "axc");
    EXPECT_EQ(box->getCursor(), 2);
    type(XK_Return);
    EXPECT_EQ(box->getCaption(), "ax\rc");
    EXPECT_EQ(box->getCells()[static_cast<size_t>(box->getColumns())].ch, 'c');
    type(XK_Up);
    EXPECT_EQ(box->getCursor(), 0);
    type(XK_Up);
    EXPECT_EQ(beeps.count(), 1) << "Up in the top row beeps";
    type(XK_Down);
    EXPECT_EQ(box->getCursor(), 3);
}

TEST_F(TextBoxTest, LineBreakTypedLastStaysInTheText)
{
    makeBox("ab", 200, 80, [](TextBoxCustom& b) { b.setInsertMode(true); });
    focusBox();
    clickAt(boxX + 150, boxY + 12);
    ASSERT_EQ(box->getCursor(), 2);
    type(XK_Return);
    typeText("c");
    EXPECT_EQ(box->getCaption(), "ab\rc");
    EXPECT_EQ(box->getCells()[static_cast<size_t>(box->getColumns())].ch, 'c');
    EXPECT_EQ(box->getTextLength(), 4);
}

TEST_F(TextBoxTest, TypedTextSurvivesAMoveAndAHide)
{
    makeBox("", 200, 30);
    focusBox();
    typeText("ab");
    box->setPosition(boxX, boxY + 40); // hides, stores and shows again
    EXPECT_EQ(box->getCaption(), "ab");
    box->hide();
    EXPECT_EQ(box->getCaption(), "ab");
    box->show();
    EXPECT_EQ(box->getCaption(), "ab");
    EXPECT_EQ(box->getCursor(), 2);
    EXPECT_GT(countColour(boxX + 3, boxY + 43, 2 * box->getCellWidth(), 18, 0x000000), 10);
}

TEST_F(TextBoxTest, CaptionBeforeAndAfterCreate)
{
    TextBoxCustom early(form, "Anna   ");
    EXPECT_EQ(early.getCaption(), "Anna");
    EXPECT_EQ(early.getTextLength(), 4);
    early.setPosition(10, 100);
    early.show();
    EXPECT_EQ(early.getCaption(), "Anna");
    early.setCaption("Bo\nnext line");
    EXPECT_EQ(early.getCaption(), "Bo") << "a one-line box stops at a line feed";
    EXPECT_EQ(early.getCursor(), 2);
}

} // namespace

namespace {

TextBoxCustom* builtBox = nullptr;
void buildBox(GUIElement* element, uint64_t)
{
    builtBox = new TextBoxCustom(element, "Bea");
    builtBox->setPosition(10, 10);
    builtBox->setSize(200, 30);
    builtBox->show();
}

// Dialogs build their boxes in the load notification, before the window is
// mapped; the box measures its cells on the window all the same.
TEST_F(TextBoxTest, BoxBuiltWhileTheFormLoadsShowsItsText)
{
    Form* loading = new Form(nullptr);
    loading->setDisplay(&testConnection());
    loading->setPosition(0, 300);
    loading->setSize(240, 60);
    loading->setBackColor(0x203040);
    loading->setOnLoad(buildBox);
    loading->show();
    std::unique_ptr<TextBoxCustom> boxOwner(builtBox);
    ASSERT_NE(builtBox, nullptr);
    EXPECT_GT(builtBox->getCellWidth(), 2);
    EXPECT_GT(builtBox->getColumns(), 3);
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, loading->getWindow(), &attributes);
        if (attributes.map_state == IsViewable)
            break;
    }
    loading->paint();
    EXPECT_EQ(builtBox->getCaption(), "Bea");
    Snapshot shot(display, loading->getWindow(), 13, 13, 3 * builtBox->getCellWidth(), 18);
    int ink = 0;
    for (int yy = 13; yy < 31; ++yy)
        for (int xx = 13; xx < 13 + 3 * builtBox->getCellWidth(); ++xx)
            ink += shot.at(xx, yy) == 0x000000u;
    EXPECT_GT(ink, 10) << "the three letters are drawn";
    boxOwner.reset();
    delete loading;
}

} // namespace
