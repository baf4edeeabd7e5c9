// Shared by the record tests: a match played on a GameState through the
// operations the table calls, one change at a time, and the state of play
// written out so that two states can be compared.
#pragma once

#include <string>

#include "rules/GameState.h"
#include "util/Strings.h"

// The next change of a match as the table would see it, without its pauses:
// the start, the human's card (the rule system's choice), a computer's action
// or the Continue after a hand.
inline TableChange nextChange(GameState& game)
{
    if (!game.matchInProgress)
        return game.startMatch();
    if (!game.handInProgress)
        return game.continueAfterHand();
    if (game.seatToPlay == humanSeat && !game.trickComplete)
        return game.humanCardClicked(game.placeOfCard(humanSeat, game.chooseCard()));
    game.tickCount = game.actionTick;
    return game.stepGame();
}

template <typename List> void appendList(std::string& text, const char* name, const List& list)
{
    text += name;
    for (int value : list)
        text += " " + intToString(value);
    text += ";";
}

// Everything of the state that the table shows or the rules decide on; the
// step's tick count and the player's options left out.
inline std::string stateOf(const GameState& game)
{
    std::string text;
    appendList(text, "deck", game.deck);
    for (const std::vector<int>& pile : game.piles)
        appendList(text, "pile", pile);
    appendList(text, "captured", game.capturedPerSuit);
    appendList(text, "top", game.topOutstanding);
    appendList(text, "hands", game.handCards);
    std::array<int, 40> held {};
    for (int place = 0; place < 40; ++place)
        held[place] = game.inHand[place] ? 1 : 0;
    appendList(text, "held", held);
    appendList(text, "trick", game.trickCards);
    appendList(text, "totals", game.matchTotals);
    const int played = cardCount - game.cardsLeft;
    for (int i = 0; i < played && i < cardCount; ++i)
        text += " " + intToString(game.playedBy[i]) + ":" + intToString(game.playedCards[i]);
    text += "; left " + intToString(game.cardsLeft) + " last " + intToString(game.lastTrickWinner)
        + " led " + intToString(game.ledSuit) + " turn " + intToString(game.seatToPlay)
        + (game.handInProgress ? " hand" : "") + (game.matchInProgress ? " match" : "")
        + (game.trickComplete ? " pending" : "");
    return text;
}
