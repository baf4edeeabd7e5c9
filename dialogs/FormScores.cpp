/*
 * Shows a ranking and a set of statistics side by side and offers to reset both. The setters store
 * their data and refresh the cells, which does nothing until buildControls has made them, so data
 * may be set before or after the controls exist. A click on "Reset" only opens a question; its
 * answer comes back through dialogResult, which calls the installed handler on Yes. The closing
 * paths for keys and the "Close" button both go through releaseOwner before closeDialog.
 */
#include "FormScores.h"

#include "DialogHandlers.h"
#include "FormMsgBox.h"
#include "controls/ControlBuilder.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

constexpr int dialogWidth = 440;
constexpr int dialogHeight = 290;
// The ten ranking rows start at 32 and advance by 18, so the last one starts at 32 + 9 * 18 = 194
// and ends at 211, clear of the buttons at 290 - 40 = 250. A taller step or more rows must keep
// that gap.
constexpr int rowTop = 32;
constexpr int rowStep = 18;
constexpr int rowHeight = 17;
constexpr int statisticsLeft = 200;
constexpr int64_t markColour = 0xFFFF00;
constexpr int64_t rowColour = 0xB7B7B7;

// Compares ids instead of pointers. The null tests matter because the button members are null
// until buildControls has run.
bool isElement(GUIElement* element, GUIElement* wanted)
{
    return element && wanted && element->getId() == wanted->getId();
}

} // namespace

// The owner is dereferenced for its context and its display, so it must not be null.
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

// The whole list is copied, even past the ten places shown. Before the controls exist the refresh
// returns at once and buildControls shows the stored values later.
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

// The target is only stored and handed back to the handler, never used here, so it has to stay
// valid for as long as the handler relies on it.
void FormScores::setOnReset(ScoresResetHandler handler, Form* target)
{
    onReset = handler;
    resetTarget = target;
}

void FormScores::buildControls()
{
    buildRanking();
    buildStatistics();
    resetButton = addButton(this, _("Reset"))
                      .size(100, 28)
                      .at(10, dialogHeight - 40)
                      .onClick(DialogHandlers<FormScores>::click)
                      .created();
    closeButton = addButton(this, _("Close"))
                      .size(100, 28)
                      .at(dialogWidth - 110, dialogHeight - 40)
                      .onClick(DialogHandlers<FormScores>::click)
                      .created();
    // Values given to the setters before this point were stored but not shown; these two calls put
    // them into the new cells.
    showEntries();
    showStatistics();
}

// The columns span 10 to 38, 42 to 132 and 136 to 180, so they end flush with the heading, which
// is 170 wide from 10.
void FormScores::buildRanking()
{
    // Headings are black bars with a white caption over a column; the rows
    // have black text.
    rankingHeading = addCell(this, _("Best scores"))
                         .align(2)
                         .size(170, rowHeight)
                         .at(10, 10)
                         .back(0x000000)
                         .textColour(0xFFFFFF)
                         .created();
    for (int place = 0; place < scoresPlaceCount; ++place) {
        const int top = rowTop + place * rowStep;
        placeCells[place] = addCell(this, intToString(place + 1) + ".")
                                .align(1)
                                .textColour(0x000000)
                                .size(28, rowHeight)
                                .at(10, top)
                                .created();
        nameCells[place]
            = addCell(this).align(0).textColour(0x000000).size(90, rowHeight).at(42, top).created();
        marginCells[place] = addCell(this)
                                 .align(1)
                                 .textColour(0x000000)
                                 .size(44, rowHeight)
                                 .at(136, top)
                                 .created();
    }
}

void FormScores::buildStatistics()
{
    // N_ only marks the texts for translation; the lookup happens through _ when each label cell
    // is built. The order must match the values array in showStatistics, since the row index alone
    // pairs a label with its number.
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
    statisticsHeading = addCell(this, _("Statistics"))
                            .align(2)
                            .size(dialogWidth - statisticsLeft - 10, rowHeight)
                            .at(statisticsLeft, 10)
                            .back(0x000000)
                            .textColour(0xFFFFFF)
                            .created();
    for (int row = 0; row < statisticsRowCount; ++row) {
        const int top = rowTop + row * rowStep;
        statisticsLabels[row] = addCell(this, _(labels[row]))
                                    .align(0)
                                    .textColour(0x000000)
                                    .size(180, rowHeight)
                                    .at(statisticsLeft, top)
                                    .created();
        // The value column starts at 200 + 184 = 384 and is 440 - 200 - 194 = 46 wide, so it ends
        // at 430 like the heading above it.
        statisticsValues[row] = addCell(this)
                                    .align(1)
                                    .textColour(0x000000)
                                    .size(dialogWidth - statisticsLeft - 194, rowHeight)
                                    .at(statisticsLeft + 184, top)
                                    .created();
    }
}

void FormScores::showEntries()
{
    // The first name cell stands for the whole ranking: buildRanking creates all its cells before
    // showEntries can use them.
    if (!nameCells[0])
        return;
    for (int place = 0; place < scoresPlaceCount; ++place) {
        const bool filled = place < static_cast<int>(entries.size());
        // A marked place of -1 matches no row. With three entries and a marked place of 1, the
        // second row turns yellow and rows four to ten keep their number but have empty captions.
        const int64_t back = place == markedPlace ? markColour : rowColour;
        for (CellControl* cell : { placeCells[place], nameCells[place], marginCells[place] })
            cell->setBackColor(back);
        // Unfilled rows are written too, so that a shorter list, as after a reset, clears the
        // names and margins left from the longer one.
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

// Always agrees to the closing here; as it is virtual, an override that returns false keeps the
// dialog open for both callers.
bool FormScores::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

bool FormScores::filterKey(int character)
{
    // Other keys are passed on by returning true.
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
        // Nothing is reset at this point. The question carries the id ScoresReset, by which
        // dialogResult recognises its answer.
        showMessageBox(DialogId::ScoresReset, this,
            _("Empty the best scores and set the statistics to 0?"), _("Reset"));
    } else if (isElement(button, closeButton)) {
        if (releaseOwner())
            closeDialog();
    }
}

// Any other answer or dialog id leaves everything as it is, and so does a missing handler. The
// handler receives this dialog so that it can hand new values to setEntries and setStatistics.
void FormScores::dialogResult(DialogId dialogId, DialogAnswer answer)
{
    if (dialogId == DialogId::ScoresReset && answer == DialogAnswer::Yes && onReset)
        onReset(resetTarget, this);
}
