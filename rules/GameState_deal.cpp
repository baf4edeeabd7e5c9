/*
 * Fills each hand from a fresh deck and finds the seat that opens: dealCards must run before
 * showDeal, which reads its deck.
 */
#include "GameState.h"

#include "Cards.h"
#include "Deck.h"

void GameState::dealCards()
{
    for (std::vector<Card>& pile : piles)
        pile.clear();
    lastTrickWinner = 0;
    topOutstanding = { 13, 13, 13, 13 };
    capturedPerSuit = {};
    deck = dealtDeck();
    cardsLeft = cardCount;
}

Seat GameState::showDeal()
{
    Seat leader = 0;
    for (int position = 0; position < cardCount; ++position) {
        handCards[position] = deck[position];
        inHand[position] = true;
        // Position 23 gives 23 / 10 + 1, seat 3.
        if (deck[position] == leadingCard)
            leader = position / handSize + 1;
    }
    seatToPlay = leader;
    return leader;
}
