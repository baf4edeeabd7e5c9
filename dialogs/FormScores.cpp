#include "FormScores.h"

#include "DialogHandlers.h"
#include "FormMsgBox.h"
#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

constexpr int dialogWidth = 440;
constexpr int dialogHeight = 290;
constexpr int rowTop = 32;
constexpr int rowStep = 18;
constexpr int rowHeight = 17;
constexpr int statisticsLeft = 200;
constexpr int64_t markColour = 0xFFFF00;
constexpr int64_t rowColour = 0xB7B7B7;

bool isElement(GUIElement* element, GUIElement* wanted)
{
    return element && wanted && element->getId() == wanted->getId();
}

CellControl* makeCell(FormScores* dialog, int left, int top, int width, int align)
{
    CellControl* cell = new CellControl(dialog);
    cell->setTextAlign(align);
    cell->setTextColor(0x000000);
    cell->setSize(width, rowHeight);
    cell->moveTo(left, top);
    return cell;
}

// A black bar with a white caption over a column.
CellControl* makeHeading(FormScores* dialog, const std::string& caption, int left, int width)
{
    CellControl* cell = makeCell(dialog, left, 10, width, 2);
    cell->setBackColor(0x000000);
    cell->setTextColor(0xFFFFFF);
    cell->setCaption(caption);
    cell->create();
    return cell;
}

ButtonCustom* makeButton(FormScores* dialog, const std::string& caption, int left)
{
    ButtonCustom* button = new ButtonCustom(dialog, caption);
    button->setSize(100, 28);
    button->moveTo(left, dialogHeight - 40);
    button->setOnClick(DialogHandlers<FormScores>::click);
    button->create();
    return button;
}

} // namespace

FormScores::FormScores(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setDisplay(owner->getDisplay());
    setTitle(_("Scores"));
    setSize(dialogWidth, dialogHeight);
    centreOverOwner();
    setOnLoad(DialogHandlers<FormScores>::load);
    setOnQueryClose(DialogHandlers<FormScores>::queryClose);
    setOnKeyPress(DialogHandlers<FormScores>::keyPress);
}

void FormScores::setEntries(const std::vector<ScoreEntry>& newEntries, int newMarkedPlace)
{
    entries = newEntries;
    markedPlace = newMarkedPlace;
    showEntries();
}

void FormScores::setStatistics(const MatchStatistics& newStatistics)
{
    statistics = newStatistics;
    showStatistics();
}

void FormScores::setOnReset(ScoresResetHandler handler, Form* target)
{
    onReset = handler;
    resetTarget = target;
}

void FormScores::buildControls()
{
    buildRanking();
    buildStatistics();
    resetButton = makeButton(this, _("Reset"), 10);
    closeButton = makeButton(this, _("Close"), dialogWidth - 110);
    showEntries();
    showStatistics();
}

void FormScores::buildRanking()
{
    rankingHeading = makeHeading(this, _("Best scores"), 10, 170);
    for (int place = 0; place < scoresPlaceCount; ++place) {
        const int top = rowTop + place * rowStep;
        placeCells[place] = makeCell(this, 10, top, 28, 1);
        placeCells[place]->setCaption(intToString(place + 1) + ".");
        nameCells[place] = makeCell(this, 42, top, 90, 0);
        marginCells[place] = makeCell(this, 136, top, 44, 1);
        for (CellControl* cell : { placeCells[place], nameCells[place], marginCells[place] })
            cell->create();
    }
}

void FormScores::buildStatistics()
{
    static const char* const labels[statisticsRowCount] = {
        N_("Matches played"),
        N_("Matches won"),
        N_("Matches lost"),
        N_("Matches abandoned"),
        N_("Hands played"),
        N_("Hands with all 21 points"),
        N_("Largest margin"),
        N_("Current run of wins"),
        N_("Longest run of wins"),
    };
    statisticsHeading = makeHeading(this, _("Statistics"), statisticsLeft, dialogWidth - statisticsLeft - 10);
    for (int row = 0; row < statisticsRowCount; ++row) {
        const int top = rowTop + row * rowStep;
        statisticsLabels[row] = makeCell(this, statisticsLeft, top, 180, 0);
        statisticsLabels[row]->setCaption(_(labels[row]));
        statisticsLabels[row]->create();
        statisticsValues[row]
            = makeCell(this, statisticsLeft + 184, top, dialogWidth - statisticsLeft - 194, 1);
        statisticsValues[row]->create();
    }
}

void FormScores::showEntries()
{
    if (!nameCells[0])
        return;
    for (int place = 0; place < scoresPlaceCount; ++place) {
        const bool filled = place < static_cast<int>(entries.size());
        const int64_t back = place == markedPlace ? markColour : rowColour;
        for (CellControl* cell : { placeCells[place], nameCells[place], marginCells[place] })
            cell->setBackColor(back);
        nameCells[place]->setCaption(filled ? entries[place].name : "");
        marginCells[place]->setCaption(filled ? intToString(entries[place].margin) : "");
    }
}

void FormScores::showStatistics()
{
    if (!statisticsValues[0])
        return;
    const int values[statisticsRowCount] = {
        statistics.matchesPlayed,
        statistics.matchesWon,
        statistics.matchesLost,
        statistics.matchesAbandoned,
        statistics.handsPlayed,
        statistics.handsTakenWhole,
        statistics.largestMargin,
        statistics.currentRun,
        statistics.longestRun,
    };
    for (int row = 0; row < statisticsRowCount; ++row)
        statisticsValues[row]->setCaption(intToString(values[row]));
}

bool FormScores::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

bool FormScores::filterKey(int character)
{
    if (!isAnswerKey(character, true))
        return true;
    // The Return that clicked "Reset" reaches the form after the question
    // has opened and disabled it: the dialog stays.
    if (isEnabled() && isOpen() && releaseOwner())
        closeDialog();
    return false;
}

void FormScores::buttonClicked(GUIElement* button)
{
    if (!isOpen())
        return;
    if (isElement(button, resetButton)) {
        showMessageBox(DialogId::ScoresReset, this,
            _("Empty the best scores and set the statistics to 0?"), _("Reset"));
    } else if (isElement(button, closeButton)) {
        if (releaseOwner())
            closeDialog();
    }
}

void FormScores::dialogResult(DialogId dialogId, DialogAnswer answer)
{
    if (dialogId == DialogId::ScoresReset && answer == DialogAnswer::Yes && onReset)
        onReset(resetTarget, this);
}
