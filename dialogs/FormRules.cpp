/*
 * Shows two fixed texts side by side, the rules of the card game and the list of keys, with a
 * button to close. The texts are tables of strings, translated entry by entry and joined with line
 * breaks when the page is built. A click or an answer key leads to buttonClicked, which releases
 * the owner before closing. The owner's dialogResult is not called, so an owner needs no code for
 * this page's answer.
 */
#include "FormRules.h"

#include "DialogHandlers.h"
#include "controls/ControlBuilder.h"
#include "util/Translation.h"

namespace {

constexpr int pageWidth = 740;
constexpr int pageHeight = 540;
constexpr int margin = 12;
constexpr int keysWidth = 200;
// Three margins (above the texts, below them and under the button) and the button's 28 pixels come
// off: 540 - 36 - 28 = 476.
constexpr int textHeight = pageHeight - 3 * margin - 28;
// Inside the frames of the two texts.
constexpr int textMargin = 6;

// One paragraph per line; the cells break the long ones by words.
const char* const rulesParagraphs[] = {
    N_("Four players, each for themselves, with 40 cards: coins, cups, swords and sticks, "
       "ten of each suit. Points are bad."),
    N_("Every hand deals ten cards to each player. Whoever holds the 4 of coins leads the "
       "first trick and may not open with a stick."),
    N_("Follow the suit led when you can; otherwise play any card. The highest card of the "
       "suit led takes the trick, in the order 3, 2, ace, king, knight, knave, 7, 6, 5, 4. "
       "The winner leads the next trick."),
    N_("The ace of sticks costs 11 points and every other ace 1. The 2s, 3s, kings, knights "
       "and knaves cost a third of a point each; the thirds of a pile count in whole points."),
    N_("Whoever takes the last trick also takes the rest, so each hand gives out 21 points. "
       "Whoever takes all 21 scores 0 and everyone else 11."),
    N_("The totals add up hand after hand until a total passes 50. You win when no computer "
       "player has fewer points than you; you lose when any of them has fewer."),
    N_("The computer players (Options): Classic follows fixed rules. Strong tries each card "
       "on guessed deals and keeps the one that costs least. Expert guesses the hidden hands "
       "from the cards already played and plays the last five tricks exactly; when it is "
       "chosen, H shows its card."),
    N_("The knave, the knight and the king carry 8, 9 and 10 in their corners. On your turn a "
       "yellow bar stands under each card you may play."),
};

// Each entry is one line of the text; adjacent literals with no comma between them form a single
// entry. The page only describes these keys, so the list must be kept in step with the code that
// acts on them.
const char* const keyLines[] = {
    N_("Mouse click on a card: play it."),
    N_("Left, Right, Home, End: select a card."),
    N_("Return or space: play the selected card."),
    N_("1 to 9 and 0: play the first to the tenth card."),
    N_("L or the right mouse button, held: show the last trick."),
    N_("H: a hint."),
    N_("F1: these rules. F2: the scores."),
    N_("Tab moves between the buttons and Shift+Tab back; Return presses the one with the "
       "focus."),
};

// The break goes before each line but the first: three lines give two breaks and none at the end,
// and a count of 0 gives an empty string.
std::string joinTranslated(const char* const* lines, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += "\n";
        text += _(lines[i]);
    }
    return text;
}

} // namespace

FormRules::FormRules(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setTitle(_("Rules"));
    setSize(pageWidth, pageHeight);
    centreOverOwner();
    setOnLoad(DialogHandlers<FormRules>::load);
    setOnQueryClose(DialogHandlers<FormRules>::queryClose);
    setOnKeyPress(DialogHandlers<FormRules>::keyPress);
}

std::string FormRules::rulesText()
{
    // The count follows from the array's size, so a new paragraph needs no other change.
    return joinTranslated(rulesParagraphs, sizeof rulesParagraphs / sizeof rulesParagraphs[0]);
}

std::string FormRules::keysText()
{
    return joinTranslated(keyLines, sizeof keyLines / sizeof keyLines[0]);
}

void FormRules::buildControls()
{
    // Across the page stand 12 + 504 + 12 + 200 + 12 = 740 pixels. The rules take what the keys
    // leave, so keysWidth can change alone.
    const int rulesWidth = pageWidth - 3 * margin - keysWidth;
    // The two texts stand side by side in sunken white cells.
    rulesCell = addCell(this, rulesText())
                    .align(0)
                    .sunken()
                    .back(0xFFFFFF)
                    .textColour(0x000000)
                    .size(rulesWidth, textHeight)
                    .at(margin, margin)
                    .created();
    keysCell = addCell(this, keysText())
                   .align(0)
                   .sunken()
                   .back(0xFFFFFF)
                   .textColour(0x000000)
                   .size(keysWidth, textHeight)
                   .at(2 * margin + rulesWidth, margin)
                   .created();
    rulesCell->setWordMargin(textMargin);
    keysCell->setWordMargin(textMargin);
    closeButton = addButton(this, _("Close"))
                      .onClick(DialogHandlers<FormRules>::click)
                      .size(90, 28)
                      .at((pageWidth - 90) / 2, pageHeight - margin - 28)
                      .created();
}

bool FormRules::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

// An answer key is consumed even when buttonClicked ignores it because the page is no longer open;
// other keys pass on.
bool FormRules::filterKey(int character)
{
    if (isAnswerKey(character, true)) {
        buttonClicked(closeButton);
        return false;
    }
    return true;
}

void FormRules::buttonClicked(GUIElement* button)
{
    // closeButton is null until buildControls has run, and filterKey hands it over unchecked, so
    // both pointers are tested before their ids are compared.
    if (!isOpen() || !button || !closeButton || button->getId() != closeButton->getId())
        return;
    releaseOwner();
    closeDialog();
}
