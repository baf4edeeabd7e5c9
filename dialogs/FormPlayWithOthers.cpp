/*
 * Collects a name, a port or address and a table code for hosting or joining a network table. One
 * address box and one code box serve both ways: shownJoin tells which pair of entries they show
 * now, and readBoxes and showWay move text between the boxes and that pair. wayChanged swaps the
 * pairs when the option group moves. On OK buttonClicked reads the boxes once more, and finish
 * releases the owner, closes and reports; beyond the length limits the texts are not checked here.
 */
#include "FormPlayWithOthers.h"

#include "DialogHandlers.h"
#include "controls/ControlBuilder.h"
#include "controls/OptionBox.h"
#include "controls/TextBoxCustom.h"
#include "util/Translation.h"

namespace {

constexpr int dialogWidth = 380;
constexpr int dialogHeight = 330;
constexpr int left = 16;
constexpr int labelWidth = 140;
// The boxes start at 16 + 140 + 8 = 164 and are 380 - 164 - 16 = 200 wide, which leaves the left
// margin's 16 pixels on the right as well.
constexpr int boxLeft = left + labelWidth + 8;
constexpr int boxWidth = dialogWidth - boxLeft - left;
constexpr int buttonWidth = 90;
constexpr int addressLength = 64;
constexpr int codeLength = 32;

bool isElement(const GUIElement* element, const GUIElement* wanted)
{
    return element && wanted && element->getId() == wanted->getId();
}

void wayHandler(GUIElement* group)
{
    if (FormPlayWithOthers* dialog = dialogOf<FormPlayWithOthers>(group))
        dialog->wayChanged();
}

CellControl* addLabel(Form* dialog, const std::string& caption, int width, int y)
{
    return addCell(dialog, caption)
        .align(0)
        .back(dialog->getBackColor())
        .textColour(0x000000)
        .size(width, 18)
        .at(left, y)
        .created();
}

TextBoxCustom* addBox(Form* dialog, int y, int maxLength)
{
    auto* box = new TextBoxCustom(dialog, "");
    box->setSize(boxWidth, 20);
    box->moveTo(boxLeft, y);
    box->setMaxLength(maxLength);
    box->setStyleFlagB(true);
    box->create();
    return box;
}

} // namespace

FormPlayWithOthers::FormPlayWithOthers(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setTitle(_("Play with others"));
    setSize(dialogWidth, dialogHeight);
    centreOverOwner();
    setOnLoad(DialogHandlers<FormPlayWithOthers>::load);
    setOnQueryClose(DialogHandlers<FormPlayWithOthers>::queryClose);
    setOnKeyPress(DialogHandlers<FormPlayWithOthers>::keyPress);
}

// An early list is kept until buildControls draws it; once the window exists a new list is drawn
// at once.
void FormPlayWithOthers::setPlayers(const std::vector<std::string>& lines)
{
    players = lines;
    if (isCreated() && playersLabel)
        showPlayers();
}

void FormPlayWithOthers::buildControls()
{
    addLabel(this, _("Your name:"), labelWidth, 14);
    nameBox = addBox(this, 12, nameLength);
    wayGroup = new OptionBox(this);
    wayGroup->addItem(_("Host a table"), "host");
    wayGroup->addItem(_("Join a table"), "join");
    wayGroup->setSize(dialogWidth - 2 * left, 2 * OptionBox::rowHeight);
    wayGroup->moveTo(left, 44);
    wayGroup->setOnClick(wayHandler);
    wayGroup->create();
    addressLabel = addLabel(this, "", labelWidth, 108);
    addressBox = addBox(this, 106, addressLength);
    codeLabel = addLabel(this, _("Table code:"), labelWidth, 140);
    codeBox = addBox(this, 138, codeLength);
    playersLabel = addLabel(this, _("Players:"), dialogWidth - 2 * left, 174);
    for (int i = 0; i < playerLines; ++i)
        playerCells[i] = addCell(this)
                             .align(0)
                             .back(getBackColor())
                             .textColour(0x000000)
                             .size(dialogWidth - 3 * left, 18)
                             .at(2 * left, 194 + 20 * i)
                             .created();
    // The two buttons and their gap take 2 * 90 + 6 = 186 pixels, so the pair starts at (380 -
    // 186) / 2 = 97.
    const int first = (dialogWidth - 2 * buttonWidth - 6) / 2;
    okButton = addButton(this, _("OK"))
                   .onClick(DialogHandlers<FormPlayWithOthers>::click)
                   .size(buttonWidth, 28)
                   .at(first, dialogHeight - 40)
                   .created();
    cancelButton = addButton(this, _("Cancel"))
                       .onClick(DialogHandlers<FormPlayWithOthers>::click)
                       .size(buttonWidth, 28)
                       .at(first + buttonWidth + 6, dialogHeight - 40)
                       .created();
    nameBox->setCaption(entries.name);
    // Set before the group's selection. If selecting a row reached wayChanged while the two
    // differed, readBoxes would store the still empty boxes over the given entries.
    shownJoin = entries.join;
    wayGroup->setSelectedIndex(shownJoin ? 1 : 0);
    showWay();
    showPlayers();
    nameBox->setFocusMark();
}

// What the boxes show belongs to the way shown until now.
void FormPlayWithOthers::readBoxes()
{
    entries.name = nameBox->getCaption();
    (shownJoin ? entries.joinAddress : entries.hostPort) = addressBox->getCaption();
    (shownJoin ? entries.joinCode : entries.hostCode) = codeBox->getCaption();
}

void FormPlayWithOthers::showWay()
{
    addressLabel->setCaption(shownJoin ? _("Address:") : _("Port:"));
    addressBox->setCaption(shownJoin ? entries.joinAddress : entries.hostPort);
    codeBox->setCaption(shownJoin ? entries.joinCode : entries.hostCode);
}

// Writes each cell, so a shorter list clears old lines: with two players the third and fourth
// cells become empty. Lines beyond the fourth are not shown, and an empty list puts the notice in
// the first cell.
void FormPlayWithOthers::showPlayers()
{
    for (int i = 0; i < playerLines; ++i) {
        std::string line;
        if (players.empty() && i == 0)
            line = _("Nobody is at a network table.");
        else if (i < static_cast<int>(players.size()))
            line = players[i];
        playerCells[i]->setCaption(line);
    }
}

void FormPlayWithOthers::wayChanged()
{
    const bool join = wayGroup->getSelectedIndex() == 1;
    if (join == shownJoin)
        return;
    // The order matters. With Host shown and 47474 in the box, readBoxes saves it to hostPort,
    // then the flag turns and showWay displays joinAddress. Turning the flag first would save the
    // port as the join address.
    readBoxes();
    shownJoin = join;
    showWay();
}

bool FormPlayWithOthers::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

bool FormPlayWithOthers::filterKey(int character)
{
    if (!isOpen() || !isEnabled())
        return true;
    GUIElement* button = okCancelButtonFor(character, okButton, cancelButton);
    if (!button)
        return true;
    buttonClicked(button);
    return false;
}

void FormPlayWithOthers::buttonClicked(GUIElement* button)
{
    if (!isOpen() || !button)
        return;
    if (isElement(button, okButton)) {
        readBoxes();
        // join is written only on OK, whereas a switch of the way already saves the typed texts.
        // After Cancel the entries can therefore hold new texts beside the old join.
        entries.join = shownJoin;
        finish(DialogAnswer::Ok);
    } else if (isElement(button, cancelButton)) {
        finish(DialogAnswer::Cancel);
    }
}

// The owner hears the answer after the dialog has closed and released it, so
// it may open a message box from inside dialogResult.
void FormPlayWithOthers::finish(DialogAnswer answer)
{
    releaseOwner();
    // Only a completed close is reported to the owner.
    if (!closeDialog())
        return;
    if (Form* owner = getOwnerForm())
        owner->dialogResult(DialogId::PlayWithOthers, answer);
}
