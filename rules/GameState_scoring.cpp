/*
 * Drives the cycle of hands and matches, each step reporting to the table through a TableChange.
 * startMatch deals a hand, scoreHand adds its points to matchTotals once the last trick is in, and
 * continueAfterHand reads those totals to deal again or end the match.
 */
#include "GameState.h"

#include "Cards.h"
#include "Scoring.h"

int GameState::pilePointsOf(Seat seat) const
{
    return pilePoints(piles[seatIndexOf(seat)]);
}

void GameState::scoreHand(TableChange& change)
{
    change.handScored = true;
    change.handPoints = scorePiles(piles, lastTrickWinner);
    for (Seat seat = 1; seat <= seatCount; ++seat)
        matchTotals[seatIndexOf(seat)] += change.handPoints[seatIndexOf(seat)];
}

void GameState::dealHand(TableChange& change)
{
    dealCards();
    showDeal();
    change.dealt = true;
    // showDeal has just set seatToPlay, which showTurn reads, so the status must come after it.
    change.status(showTurn());
    handInProgress = true;
}

TableChange GameState::continueAfterHand()
{
    TableChange change;
    change.result = matchResultOf(matchTotals);
    if (change.result == MatchResult::GoesOn) {
        dealHand(change);
        return change;
    }
    change.matchEnded = true;
    matchInProgress = false;
    change.status(
        { change.result == MatchResult::Won ? StatusKind::YouWon : StatusKind::YouLost, 0 });
    return change;
}

TableChange GameState::startMatch()
{
    TableChange change;
    change.matchStarted = true;
    matchInProgress = true;
    matchTotals = {};
    // A trick left pending by a cancelled match must not be collected from
    // the new deal's empty trick places.
    trickComplete = false;
    dealHand(change);
    return change;
}

void GameState::resetTable()
{
    matchTotals = {};
    ledSuit = noSuit;
    // With handCards all zero, lastTrick answers false even though the piles keep their cards
    // until the next dealCards.
    handCards = {};
    inHand = {};
    trickCards = {};
}

TableChange GameState::cancelMatch()
{
    TableChange change;
    handInProgress = false;
    matchInProgress = false;
    trickComplete = false;
    resetTable();
    change.tableReset = true;
    change.status({});
    return change;
}
