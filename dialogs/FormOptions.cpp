/*
 * Lets the player edit a private copy of the game options and tells the owner how the dialog
 * ended. buildControls creates the controls, then showChoices copies the options into them;
 * readControls copies them back, on OK alone. Clicks and answer keys meet in buttonClicked, where
 * OK, Cancel, Scores and the play button go through finish, while Defaults and Rules leave the
 * dialog open. The check box captions, the option fields and the OptionsCheck enumerators are
 * matched by position.
 */
#include "FormOptions.h"

#include "DialogHandlers.h"
#include "DialogSlot.h"
#include "FormRules.h"
#include "controls/CheckBox.h"
#include "controls/ControlBuilder.h"
#include "controls/OptionBox.h"
#include "controls/Slider.h"
#include "util/Translation.h"

#include <cstdio>

namespace {

constexpr int dialogWidth = 500;
constexpr int left = 16;
// The check boxes stand 26 pixels apart from the top; the pace, the players
// and the buttons follow under the last.
constexpr int checkStep = 26;
// With eight boxes this is 12 + 26 * 8 = 220 and the dialog is 442 high; one more check box moves
// everything below down by 26.
constexpr int checksBottom = 12 + checkStep * optionsCheckCount;
constexpr int dialogHeight = checksBottom + 222;
constexpr int buttonWidth = 90;
constexpr int buttonGap = 6;
// The highest slider value. With pauses of 6 to 24 tenths in steps of 3 it is (24 - 6) / 3 = 6,
// which gives seven positions counting 0.
constexpr int sliderSteps = (maximumPauseTenths - minimumPauseTenths) / pauseTenthsStep;

// Entry i labels the box for checkFields[i], so both tables and OptionsCheck must change together.
// The size comes from the enum, so a forgotten entry still compiles and leaves a null pointer.
const char* const checkCaptions[optionsCheckCount] = {
    N_("Mark the cards I may play"),
    N_("Ask before abandoning a match"),
    N_("Keep my completed trick on the table for a pause"),
    N_("Pause the computers while a dialog is open"),
    N_("Sounds"),
    N_("Show the match summary"),
    N_("Sort my cards"),
    N_("Animate cards"),
};

// The check box fields of GameOptions, in the order of the boxes.
bool GameOptions::*const checkFields[optionsCheckCount] = {
    &GameOptions::markPlayableCards,
    &GameOptions::confirmAbandon,
    &GameOptions::keepPlayerTrick,
    &GameOptions::pauseWhileDialogOpen,
    &GameOptions::sounds,
    &GameOptions::showMatchSummary,
    &GameOptions::sortMyCards,
    &GameOptions::animateCards,
};

void paceHandler(Slider* slider, int value)
{
    if (FormOptions* dialog = dialogOf<FormOptions>(slider))
        dialog->paceChanged(value);
}

bool isElement(const GUIElement* element, const GUIElement* wanted)
{
    return element && wanted && element->getId() == wanted->getId();
}

} // namespace

// The owner is read while the base is being built, so it must not be null. The size is set before
// the dialog is centred.
FormOptions::FormOptions(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setTitle(_("Options"));
    setSize(dialogWidth, dialogHeight);
    centreOverOwner();
    setOnLoad(DialogHandlers<FormOptions>::load);
    setOnQueryClose(DialogHandlers<FormOptions>::queryClose);
    setOnKeyPress(DialogHandlers<FormOptions>::keyPress);
}

// The Rules page names this dialog as its owner, so it goes first: members
// go before the base.
FormOptions::~FormOptions() = default;

// Inverse of the division in showChoices: value 2 gives 6 + 2 * 3 = 12 tenths.
int FormOptions::tenthsOfSliderValue(int value)
{
    return minimumPauseTenths + value * pauseTenthsStep;
}

// Splits the tenths without floating point: 12 gives 12 / 10 = 1 and 12 % 10 = 2, so "1.2 s". A
// translated format may change the decimal mark but must keep two integers in this order.
std::string FormOptions::paceCaption(int tenths)
{
    char text[32];
    std::snprintf(text, sizeof text, _("%d.%d s"), tenths / 10, tenths % 10);
    return text;
}

void FormOptions::buildControls()
{
    buildChecks();
    buildPace();
    buildPlayers();
    buildButtons();
    // Must run last, because it writes to the controls built above without null checks.
    showChoices(choices);
}

void FormOptions::buildChecks()
{
    for (int i = 0; i < optionsCheckCount; ++i) {
        CheckBox* box = new CheckBox(this, _(checkCaptions[i]));
        box->setSize(dialogWidth - 2 * left, 22);
        box->moveTo(left, 12 + checkStep * i);
        box->create();
        checkBoxes[i] = box;
    }
}

void FormOptions::buildPace()
{
    paceLabel = addCell(this, _("Pause between computer cards"))
                    .align(0)
                    .back(getBackColor())
                    .textColour(0x000000)
                    .size(dialogWidth - 2 * left, 18)
                    .at(left, checksBottom + 8)
                    .created();
    paceSlider = new Slider(this, false, 0, sliderSteps);
    paceSlider->setShowLabels(false);
    // From the shortest pause one more key press must not give the longest.
    paceSlider->setWrapsAround(false);
    paceSlider->setSize(320, 36);
    paceSlider->moveTo(left, checksBottom + 28);
    // Set while paceCell is still null; paceChanged skips the caption until that cell exists.
    paceSlider->setOnValueChange(paceHandler);
    paceSlider->create();
    paceCell = addCell(this)
                   .align(0)
                   .back(getBackColor())
                   .textColour(0x000000)
                   .size(90, 18)
                   .at(left + 334, checksBottom + 37)
                   .created();
}

void FormOptions::buildPlayers()
{
    playerLabel = addCell(this, _("Computer players:"))
                      .align(0)
                      .back(getBackColor())
                      .textColour(0x000000)
                      .size(dialogWidth - 2 * left, 18)
                      .at(left, checksBottom + 72)
                      .created();
    playerGroup = new OptionBox(this);
    // The order of the rows gives the index its meaning: showChoices selects by the enumerator's
    // number, and readControls maps 1 to Strong and 2 to Expert.
    playerGroup->addItem(_("Classic"), "classic");
    playerGroup->addItem(_("Strong"), "strong");
    playerGroup->addItem(_("Expert"), "expert");
    playerGroup->setSize(180, 3 * OptionBox::rowHeight);
    playerGroup->moveTo(left, checksBottom + 92);
    playerGroup->create();
    // Beside the expert's row.
    twoCoresBox = new CheckBox(this, _("Expert on two cores"));
    twoCoresBox->setSize(dialogWidth - 3 * left - 180, 22);
    twoCoresBox->moveTo(2 * left + 180, checksBottom + 92 + 2 * OptionBox::rowHeight + 2);
    twoCoresBox->create();
    playButton = addButton(this, _("Play with others..."))
                     .onClick(DialogHandlers<FormOptions>::click)
                     .size(170, 28)
                     .at(dialogWidth - left - 170, checksBottom + 92)
                     .created();
}

void FormOptions::buildButtons()
{
    ButtonCustom** buttons[]
        = { &okButton, &cancelButton, &rulesButton, &defaultsButton, &scoresButton };
    const char* const captions[]
        = { N_("OK"), N_("Cancel"), N_("Rules..."), N_("Defaults"), N_("Scores...") };
    // Five buttons and four gaps take 5 * 90 + 4 * 6 = 474 pixels, so the row starts at (500 -
    // 474) / 2 = 13. Another button needs an entry in both arrays and new counts here and in the
    // loop.
    const int first = (dialogWidth - 5 * buttonWidth - 4 * buttonGap) / 2;
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = addButton(this, _(captions[i]))
                          .onClick(DialogHandlers<FormOptions>::click)
                          .size(buttonWidth, 28)
                          .at(first + i * (buttonWidth + buttonGap), dialogHeight - 40)
                          .created();
    }
}

// Changes the controls but not choices, so Defaults followed by Cancel leaves the given options as
// they were.
void FormOptions::showChoices(const GameOptions& options)
{
    for (int i = 0; i < optionsCheckCount; ++i)
        checkBoxes[i]->setTicked(options.*checkFields[i]);
    // Integer division rounds a pause between two steps down: 13 tenths give (13 - 6) / 3 = 2,
    // shown as 1.2 s, and OK then stores 12.
    const int value = (options.pauseTenths - minimumPauseTenths) / pauseTenthsStep;
    paceSlider->setValue(value);
    // Sets the caption from the value the slider now holds, whether or not setValue reports a
    // change.
    paceChanged(paceSlider->getValue());
    playerGroup->setSelectedIndex(static_cast<int>(options.computerPlayer));
    twoCoresBox->setTicked(options.expertOnTwoCores);
}

void FormOptions::readControls()
{
    for (int i = 0; i < optionsCheckCount; ++i)
        choices.*checkFields[i] = checkBoxes[i]->isTicked();
    choices.pauseTenths = tenthsOfSliderValue(paceSlider->getValue());
    choices.expertOnTwoCores = twoCoresBox->isTicked();
    // An index other than 1 or 2 falls back to Classic.
    const int player = playerGroup->getSelectedIndex();
    choices.computerPlayer = player == 1 ? ComputerPlayer::Strong
        : player == 2                    ? ComputerPlayer::Expert
                                         : ComputerPlayer::Classic;
}

void FormOptions::paceChanged(int value)
{
    if (paceCell)
        paceCell->setCaption(paceCaption(tenthsOfSliderValue(value)));
}

bool FormOptions::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

bool FormOptions::filterKey(int character)
{
    if (!isOpen() || !isEnabled())
        return true;
    GUIElement* button = okCancelButtonFor(character, okButton, cancelButton);
    if (!button)
        return true;
    buttonClicked(button);
    return false;
}

void FormOptions::buttonClicked(GUIElement* button)
{
    if (!isOpen() || !button)
        return;
    if (isElement(button, okButton)) {
        readControls();
        finish(DialogAnswer::Ok);
    } else if (isElement(button, cancelButton)) {
        finish(DialogAnswer::Cancel);
    } else if (isElement(button, scoresButton)) {
        finish(DialogAnswer::Scores);
    } else if (isElement(button, playButton)) {
        finish(DialogAnswer::PlayWithOthers);
    } else if (isElement(button, defaultsButton)) {
        showChoices(GameOptions());
    } else if (isElement(button, rulesButton)) {
        openRules();
    }
}

// The owner hears the answer after the dialog has closed and released it, so
// it may open its next dialog from inside dialogResult.
void FormOptions::finish(DialogAnswer answer)
{
    releaseOwner();
    // No answer is sent for a close that did not happen.
    if (!closeDialog())
        return;
    if (Form* owner = getOwnerForm())
        owner->dialogResult(DialogId::Options, answer);
}

// A page held from an earlier opening is replaced by a new one with this dialog as its owner. The
// display is handed on because the FormRules constructor sets none itself.
void FormOptions::openRules()
{
    FormRules& page = replaceDialog(rulesPage, this);
    page.setDisplay(getDisplay());
    page.show();
}
