// The table and its dialogs with LANGUAGE=it: every caption, status message,
// dialog text and title is the Italian one (read back from the controls),
// every caption fits its control, and the accented letters reach the screen
// (read back with XGetImage). The language is chosen before the first form
// exists, as the program does at start.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormPlayWithOthers.h"
#include "dialogs/FormRules.h"
#include "records/MatchSummary.h"
#include "table/TrickOutcome.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/FontSpec.h"
#include "toolkit/ServerFont.h"
#include "toolkit/TextLine.h"
#include "util/Strings.h"
#include "util/Translation.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Google Test runs a global environment's SetUp before the first test, so the language is set
// before a fixture builds a table. The setting holds for the whole process: tests that expect the
// English captions, such as START, need a process of their own.
class Italian : public ::testing::Environment {
public:
    void SetUp() override
    {
        // LC_ALL overrides LC_MESSAGES, and both override LANG for messages. Values inherited from
        // the shell have to go, or the LANG set below would have no effect on the messages.
        for (const char* name : { "LC_ALL", "LC_MESSAGES" })
            unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LANGUAGE", "it", 1);
        // Comes last because the variables above have to be in place when the translation is set
        // up.
        setUpTranslation();
    }
};
::testing::Environment* const italian = ::testing::AddGlobalTestEnvironment(new Italian);

using TableItalianTest = TableTest;

// Null when no box is open and also when the open form is of another type, so callers assert on
// the result before they use it. It is looked up afresh for each box and not kept across tests.
FormMsgBox* openBox()
{
    return dynamic_cast<FormMsgBox*>(currentMessageBox);
}

// The pixels of a rectangle of a form's window, row by row.
std::vector<uint32_t> capture(Display* display, Form* form, int x, int y, int width, int height)
{
    // Stays empty when the server gives no image; expectAccentDrawn turns that into a failure of
    // its own.
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, form->getWindow(), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    // Row by row, so the pixel at (column, row) ends up at index row * width + column, which is
    // how the caller reads it. The mask drops what lies above the 24 colour bits, so that values
    // compare directly with colours written as 0xRRGGBB.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
    // Frees the pixel data together with the image structure.
    XDestroyImage(image);
    return pixels;
}

// Measures a text in the font of a default FontSpec. XTextWidth takes one byte as one character,
// which suits these texts: an accented letter is a single byte such as 0xF2, so the byte count is
// also the letter count.
int textWidth(Display* display, const std::string& text)
{
    static FontSpec font;
    return XTextWidth(xFontOf(font, display), text.c_str(), static_cast<int>(text.size()));
}

// Shows the text with the accented letter and the same text with the plain
// letter in the control, and compares the two pictures of the control: they
// differ in one letter's width only, and the accented one has ink above the
// plain letter, where its accent is.
void expectAccentDrawn(Display* display, Form* form, GUIElement* control,
    const std::string& accented, const std::string& plain, uint32_t ink)
{
    SCOPED_TRACE(plain);
    const Point at = control->getPosition();
    // XGetImage fails for a rectangle that reaches outside the window, so the width is cut at the
    // form's right edge. The status cell needs this: it starts at 20 and is 800 wide in a window
    // of 800, which leaves 780 columns to read.
    const int width = std::min(control->getWidth(), form->getWidth() - at.x);
    const int height = control->getHeight();
    control->setCaption(accented);
    // Makes the server carry out the drawing requests before the pixels are read. The event loop
    // does not run in between, so the comparison relies on setCaption painting by itself.
    XSync(display, False);
    const std::vector<uint32_t> withAccent = capture(display, form, at.x, at.y, width, height);
    control->setCaption(plain);
    XSync(display, False);
    const std::vector<uint32_t> without = capture(display, form, at.x, at.y, width, height);
    // Both pictures are indexed with the same row and column below, so their sizes have to agree;
    // an empty one means that the capture failed.
    ASSERT_EQ(withAccent.size(), without.size());
    ASSERT_FALSE(withAccent.empty());
    // Starts as an empty range, left beyond right. The first differing pixel sets both ends, and
    // right stays -1 when the two pictures are equal.
    int left = width, right = -1;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (withAccent[row * width + column] != without[row * width + column]) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
    // Has to stop the test here: without a changed column the search for ink below would have no
    // range to look in.
    ASSERT_GE(right, 0) << "the accented letter looks like the plain one";
    // Also catches an accented letter whose advance differs from the plain one's: the text after
    // it would shift, and the changed range would grow far beyond one letter.
    EXPECT_LE(right - left, textWidth(display, "M")) << "more than one letter changed";
    // The top row of ink in the changed letter's columns.
    auto topInk = [&](const std::vector<uint32_t>& pixels) {
        // Rows are scanned from the top and only in the changed columns, so taller letters
        // elsewhere in the caption do not count. Without ink the result is height, one past the
        // last row, and an accented picture without ink therefore fails the comparison below.
        for (int row = 0; row < height; ++row)
            for (int column = left; column <= right; ++column)
                if (pixels[row * width + column] == ink)
                    return row;
        return height;
    };
    // Row numbers grow downwards, so the smaller one is the higher one.
    EXPECT_LT(topInk(withAccent), topInk(without)) << "no accent above the letter";
}

} // namespace

// Follows one match through its states: the captions before the start, the prompt during play, the
// scored hand, and the way back to INIZIA after the match is abandoned. Each step depends on the
// state the previous one left.
TEST_F(TableItalianTest, TableCaptionsAndStatusMessagesAreItalian)
{
    EXPECT_EQ(table->getStartButton()->getCaption(), "INIZIA");
    EXPECT_EQ(table->getInfoButton()->getCaption(), "INFO");
    EXPECT_EQ(table->getExitButton()->getCaption(), "ESCI");
    EXPECT_EQ(table->getContinueButton()->getCaption(), "Continua");
    EXPECT_EQ(table->getScoreTitleCell()->getCaption(), "Punteggio");
    const char* const totals[4] = { "PC 1:", "PC 2:", "PC 3:", "Giocatore:" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table->getTotalLabel(i)->getCaption(), totals[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table->getSeatLabel(i)->getCaption(), "PC " + std::to_string(i + 1));

    clickElement(table, table->getStartButton());
    EXPECT_EQ(table->getStartButton()->getCaption(), "ANNULLA");
    const std::string status = table->getStatusCell()->getCaption();
    // Either the human or a computer seat may be the one to play, so both prompts are accepted;
    // rfind with position 0 tests for a prefix and leaves the seat number open.
    EXPECT_TRUE(status == "Tocca a te" || status.rfind("Tocca al PC ", 0) == 0) << status;
    playOutHand();
    // Only the prefix is fixed, since the points after it depend on the cards that were dealt.
    EXPECT_EQ(table->getHandScoreCell(3)->getCaption().rfind("Giocatore: ", 0), 0u);
    EXPECT_EQ(table->getStatusCell()->getCaption(), "Fine della mano");
    // ANNULLA asks in Italian before it cancels the match.
    clickElement(table, table->getContinueButton());
    // This is the button that started the match. While its caption is ANNULLA, a click opens the
    // question instead of starting another match.
    clickElement(table, table->getStartButton());
    ASSERT_NE(openBox(), nullptr);
    EXPECT_EQ(openBox()->getMessageText(), "Abbandonare questa partita?");
    // The question's title has its own translation; the Options dialog's
    // Cancel button, with the same English, keeps "Annulla".
    EXPECT_EQ(openBox()->getTitle(), "Abbandona la partita");
    EXPECT_STREQ(_("Cancel"), "Annulla");
    clickElement(openBox(), openBox()->getConfirmButton());
    // Lets the answer take effect before the caption is read again.
    pump();
    EXPECT_EQ(table->getStartButton()->getCaption(), "INIZIA");
}

// Opens the dialogs one after another from the same table, closing the question and the about box
// before the next one is opened so that the clicks on the table reach it.
TEST_F(TableItalianTest, DialogsAreItalian)
{
    clickElement(table, table->getExitButton());
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessageText(), "Vuoi davvero uscire?");
    EXPECT_EQ(box->getMessageCell()->getCaption(), "Vuoi davvero uscire?");
    EXPECT_EQ(box->getTitle(), "Esci");
    // Captions hold one Latin-1 byte per letter, so the accented capital is the single byte 0xCC
    // and not a UTF-8 pair.
    EXPECT_EQ(box->getConfirmButton()->getCaption(), "S\xCC");
    EXPECT_EQ(box->getNoButton()->getCaption(), "NO");
    // NO keeps the program running, which the rest of the test needs.
    clickElement(box, box->getNoButton());
    pump();

    clickElement(table, table->getInfoButton());
    FormAbout* about = table->getAboutForm();
    ASSERT_NE(about, nullptr);
    // The form may take several rounds of events to appear, and the click on its OK button needs
    // it on the screen. The bound of 100 rounds keeps a form that never appears from hanging the
    // test.
    for (int i = 0; i < 100 && !isViewable(about); ++i)
        pump();
    EXPECT_EQ(about->getTitle(), "Informazioni...");
    EXPECT_EQ(about->getNoticeCell()->getCaption(), "(C) 2026 Gli sviluppatori di Velmarino");
    // A hex escape takes in every hex digit that follows it, so a letter from a to f right after
    // \xE8 would become part of the number. Here a space ends each escape; elsewhere the literal
    // would have to be split.
    EXPECT_EQ(about->getAboutTextCell()->getCaption(),
        "Velmarino \xE8 freeware: giocalo, copialo, regalalo agli amici.\nNon c'\xE8 alcuna "
        "garanzia.");
    EXPECT_EQ(about->getOkButton()->getCaption(), "OK");
    clickElement(about, about->getOkButton());
    pump();

    // Opened by a direct call, which spares the test from playing a match to its end.
    table->openPlayerNameDialog();
    FormNamePlayer* name = table->getNameDialog();
    ASSERT_NE(name, nullptr);
    for (int i = 0; i < 100 && !isViewable(name); ++i)
        pump();
    EXPECT_EQ(name->getTitle(), "Classifica");
    EXPECT_EQ(name->getPrompt(), "Inserisci il tuo nome:");
    EXPECT_EQ(name->getPromptCell()->getCaption(), "Inserisci il tuo nome:");
    EXPECT_EQ(name->getOkButton()->getCaption(), "OK");
}

// Buttons draw their caption in their width less 12 pixels, cells in theirs;
// every Italian caption, including the ones shown later, stays inside.
TEST_F(TableItalianTest, EveryCaptionFitsItsControl)
{
    // The question is opened first because its buttons are among the controls measured below, and
    // it stays open until they have been.
    clickElement(table, table->getExitButton());
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    // A control, a text it has to hold and the pixels it keeps free. The text is measured without
    // being set, so one control can be listed with several captions: the confirm button has to
    // hold both YES and OK.
    struct Fit {
        GUIElement* control;
        std::string caption;
        int margin;
    };
    const Fit fits[] = {
        { table->getStartButton(), _("START"), 12 },
        { table->getStartButton(), _("CANCEL"), 12 },
        { table->getInfoButton(), _("INFO"), 12 },
        { table->getExitButton(), _("EXIT"), 12 },
        { table->getContinueButton(), _("Continue"), 12 },
        { box->getConfirmButton(), _("YES"), 12 },
        { box->getConfirmButton(), _("OK"), 12 },
        { box->getNoButton(), _("NO"), 12 },
        { table->getTotalLabel(3), _("Player:"), 0 },
        { table->getSeatLabel(0), _("PC 1"), 0 },
        { table->getScoreTitleCell(), _("Score"), 0 },
        { table->getHandScoreCell(3), std::string(_("Player")) + ": 21", 0 },
        { table->getStatusCell(), _("Playing at sticks is not allowed!"), 0 },
        { table->getOptionsButton(), _("OPTIONS"), 12 },
        { table->getTrickOutcome().handLabel(), C_("score column", "Hand"), 0 },
        { table->getTrickOutcome().matchLabel(), C_("score column", "Match"), 0 },
        { table->getTrickOutcome().breakdownCell(1),
            "(" + std::string(_("cards")) + " 10, " + _("last trick") + " 21)", 0 },
        { table->getTrickOutcome().breakdownCell(1), _("(took them all)"), 0 },
    };
    // On the start button, which is 100 pixels wide, the margin of 12 leaves 88 for the text.
    for (const Fit& fit : fits)
        EXPECT_LE(textWidth(display, fit.caption), fit.control->getWidth() - fit.margin)
            << fit.caption;
    // The longest hand score ends before its breakdown begins.
    CellControl* handScore = table->getHandScoreCell(3);
    // The width of the score cell says nothing about its neighbour. The right end of the text is
    // therefore worked out from the cell's left edge and has to stay more than 2 pixels short of
    // the breakdown.
    EXPECT_LT(handScore->getPosition().x + textWidth(display, std::string(_("Player")) + ": 33"),
        table->getTrickOutcome().breakdownCell(4)->getPosition().x - 2);
    clickElement(box, box->getNoButton());
    pump();

    table->openScoresDialog();
    FormScores* scores = table->getScoresDialog();
    ASSERT_NE(scores, nullptr);
    std::vector<Fit> scoreFits = {
        { scores->getResetButton(), _("Reset"), 12 },
        { scores->getCloseButton(), _("Close"), 12 },
    };
    // The row labels already carry their Italian text, so it is taken from the controls and not
    // translated again here.
    for (int row = 0; row < statisticsRowCount; ++row)
        scoreFits.push_back(
            { scores->getStatisticsLabel(row), scores->getStatisticsLabel(row)->getCaption(), 0 });
    for (const Fit& fit : scoreFits)
        EXPECT_LE(textWidth(display, fit.caption), fit.control->getWidth() - fit.margin)
            << fit.caption;
    clickElement(scores, scores->getCloseButton());
    pump();
}

// The number of lines drawText breaks a text into for a width.
int wrappedLines(Display* display, const std::string& text, int width)
{
    std::string remaining = text;
    int lines = 0;
    // Takes one line off the front in each round, so it ends only as long as every line takes at
    // least one character.
    while (!remaining.empty()) {
        TextLine line = firstLine(remaining);
        fitLine(line, remaining, width,
            [display](const std::string& t) { return textWidth(display, t); });
        ++lines;
        // The space or newline at the break belongs to neither line and is stepped over. With "ab
        // cd" broken after "ab", next goes from 2 to 3 and "cd" remains for the second line. At
        // the end of the text next equals its size, substr gives an empty string and the loop
        // stops.
        size_t next = line.text.size();
        while (next < remaining.size() && (remaining[next] == ' ' || remaining[next] == '\n'))
            ++next;
        remaining = remaining.substr(next);
    }
    return lines;
}

// The captions of the Options dialog and the Rules page fit their controls
// (a check box draws its caption after its 20-pixel glyph), and both texts of
// the page fit their cells (15 pixels a line, 2 of border at each side).
TEST_F(TableItalianTest, OptionsAndRulesFitInItalian)
{
    clickElement(table, table->getOptionsButton());
    FormOptions* dialog = table->getOptionsForm();
    ASSERT_NE(dialog, nullptr);
    pump();
    struct Fit {
        GUIElement* control;
        std::string caption;
        int margin;
    };
    std::vector<Fit> fits = {
        { dialog->getOkButton(), _("OK"), 12 },
        { dialog->getCancelButton(), _("Cancel"), 12 },
        { dialog->getRulesButton(), _("Rules..."), 12 },
        { dialog->getDefaultsButton(), _("Defaults"), 12 },
        { dialog->getScoresButton(), _("Scores..."), 12 },
        { dialog->getPlayButton(), _("Play with others..."), 12 },
        { dialog->getPlayerLabel(), _("Computer players:"), 0 },
        { dialog->getPaceCell(), FormOptions::paceCaption(24), 0 },
    };
    // The margin of 24 is the glyph's 20 pixels and 4 more.
    for (int i = 0; i < optionsCheckCount; ++i)
        fits.push_back({ dialog->getCheckBox(i), dialog->getCheckBox(i)->getCaption(), 24 });
    // The Italian caption writes the decimal with a comma.
    EXPECT_EQ(dialog->getPaceCell()->getCaption(), "1,2 s");
    EXPECT_EQ(dialog->getCheckBox(checkSounds)->getCaption(), "Suoni");
    for (const Fit& fit : fits)
        EXPECT_LE(textWidth(display, fit.caption), fit.control->getWidth() - fit.margin)
            << fit.caption;

    clickElement(dialog, dialog->getRulesButton());
    FormRules* page = dialog->getRulesPage();
    ASSERT_NE(page, nullptr);
    pump();
    EXPECT_EQ(page->getTitle(), "Regole");
    EXPECT_LE(textWidth(display, _("Close")), page->getCloseButton()->getWidth() - 12);
    // A cell with 20 lines needs 300 pixels for them and so has to be at least 312 high. The
    // failure message shows the first 30 characters, enough to tell the two texts apart.
    for (CellControl* cell : { page->getRulesCell(), page->getKeysCell() }) {
        const int lines = wrappedLines(display, cell->getCaption(), cell->getWidth() - 2);
        EXPECT_LE(lines * 15, cell->getHeight() - 12) << cell->getCaption().substr(0, 30);
    }
    // The page was opened from the dialog, so it is dismissed first and the click on Cancel then
    // goes to the dialog.
    pressKey(page, XK_Escape);
    pump();
    clickElement(dialog, dialog->getCancelButton());
}

// The "Play with others" dialog's captions fit their controls.
TEST_F(TableItalianTest, PlayWithOthersFitsInItalian)
{
    pressKey(table, XK_F3);
    pump();
    FormPlayWithOthers* dialog = table->getPlayForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitle(), "Gioca con altri");
    // The same label shows either the port or the address caption, so the list below measures both
    // in it.
    EXPECT_EQ(dialog->getAddressLabel()->getCaption(), "Porta:");
    const std::pair<GUIElement*, std::string> fits[] = {
        { dialog->getOkButton(), _("OK") },
        { dialog->getCancelButton(), _("Cancel") },
        { dialog->getAddressLabel(), _("Address:") },
        { dialog->getAddressLabel(), _("Port:") },
        { dialog->getCodeLabel(), _("Table code:") },
        { dialog->getPlayerCell(0), _("Nobody is at a network table.") },
        { dialog->getWayGroup(), _("Host a table") },
        { dialog->getWayGroup(), _("Join a table") },
    };
    // One margin of 12 serves the labels and cells too, which is stricter than the 0 they get in
    // the other fit tests.
    for (const auto& fit : fits)
        EXPECT_LE(textWidth(display, fit.second), fit.first->getWidth() - 12) << fit.second;
    pressKey(dialog, XK_Escape);
    pump();
}

// Covers a small letter in a cell and a capital in a button, each with the ink its control draws
// in: white on the status line, black on the confirm button. Each pair of texts differs in a
// single letter, as the comparison requires.
TEST_F(TableItalianTest, AccentedLettersReachTheScreen)
{
    expectAccentDrawn(display, table, table->getStatusCell(), "Non si pu\xF2 aprire a bastoni!",
        "Non si puo aprire a bastoni!", 0xFFFFFF);
    clickElement(table, table->getExitButton());
    FormMsgBox* box = openBox();
    ASSERT_NE(box, nullptr);
    expectAccentDrawn(display, box, box->getConfirmButton(), _("YES"), "SI", 0x000000);
    clickElement(box, box->getNoButton());
    pump();
}

// The loss line agrees its verb with the seats that had fewer points.
TEST(ItalianSummaryTest, TheLossLineAgreesWithOneSeatOrSeveral)
{
    // Takes what follows the last newline; without a newline, npos + 1 wraps to 0 and the whole
    // text is kept. No-break spaces, 0xA0 in Latin-1, become plain ones so that the expected texts
    // can be written with ordinary spaces.
    const auto lastLine = [](const std::array<int, seatCount>& totals) {
        std::string text = summaryText(summariseMatch(totals));
        text = text.substr(text.rfind('\n') + 1);
        return replaceAll(text, "\xA0", " ");
    };
    // The totals are in the order PC 1, PC 2, PC 3, human. Against the human's 41 only the 40 of
    // PC 3 is lower, hence the singular "ha"; in the next case 20, 30 and 40 are all below 51,
    // hence "hanno" and a joined list.
    EXPECT_EQ(lastLine({ 51, 45, 40, 41 }), "Hai perso: PC 3 ha meno punti di te");
    EXPECT_EQ(lastLine({ 20, 30, 40, 51 }), "Hai perso: PC 1, PC 2 e PC 3 hanno meno punti di te");
}
