// The running match kept on disk: the question at start whether to take up
// the match an earlier run left, and the table rebuilt as it stood.
#include "FormMain.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "util/Strings.h"
#include "util/Translation.h"

void FormMain::offerUnfinishedMatch()
{
    if (game.matchInProgress)
        return;
    unfinishedMatch = GameState();
    unfinishedReplay = matchRecord.takeUp(unfinishedMatch);
    if (unfinishedReplay.outcome != ReplayOutcome::Resumable)
        return;
    showQuestionBox(DialogId::Resume, this, _("Resume the unfinished match?"), _("Resume"), true);
}

// Closing the question without an answer takes the match up too: nothing is
// lost by it, and CANCEL still abandons it.
void FormMain::resumeAnswered(DialogAnswer answer)
{
    if (unfinishedReplay.outcome != ReplayOutcome::Resumable || game.matchInProgress)
        return;
    unfinishedReplay.outcome = ReplayOutcome::Nothing;
    if (answer == DialogAnswer::No) {
        scores.noteAbandonedMatch();
        matchRecord.discard();
        return;
    }
    resumeMatch();
}

void FormMain::resumeMatch()
{
    takeUpReplayedMatch(game, unfinishedMatch);
    matchRecord.continueMatch(unfinishedReplay);
    showResumedMatch();
}

// The table as the record leaves it: the totals, the hands with the cards
// already played gone, the trick on the table, the score panel when the hand
// is over, whose turn it is. The places of played cards are hidden first, so
// that the fanned hands are then drawn in index order over them.
void FormMain::showResumedMatch()
{
    if (isCreated() && !bannerPicture)
        preparePictures();
    showMatchStart();
    startButton->setCaption(_("CANCEL"));
    view.arrangeRow(game);
    for (Place place = 0; place < firstTrickPlace; ++place) {
        MyImage* card = view.place(place);
        card->valueText = intToString(game.handCards[place]);
        if (place >= firstSlotOf(humanSeat))
            card->setImage(pictureForId(pictureIdOf(game.handCards[place])));
        if (!game.inHand[place])
            card->hide();
    }
    for (Place place = 0; place < firstTrickPlace; ++place)
        if (game.inHand[place])
            view.place(place)->show();
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        const Card card = game.trickCards[seatIndexOf(seat)];
        if (card != 0)
            view.showCardOn(trickPlaceOf(seat), card);
    }
    TableChange shown;
    if (game.handInProgress) {
        shown.status(game.showTurn());
    } else {
        shown.status({ StatusKind::EndHand, 0 });
        shown.handScored = true;
        shown.handPoints = unfinishedReplay.lastHandPoints;
        trickOutcome.showBreakdown(game, shown.handPoints);
        view.showHandScore(shown.handPoints, game);
    }
    view.setStatus(statusText(shown.lastStatus()));
    afterChange(shown);
    updateStepTimer();
}
