#include "GameState.h"

#include "Cards.h"
#include "Deck.h"

void GameState::dealCards()
{
    for (std::vector<int>& pile : piles)
        pile.clear();
    lastTrickWinner = 0;
    topOutstanding = { 13, 13, 13, 13 };
    capturedPerSuit = {};
    deck = dealtDeck();
    cardsLeft = cardCount;
}

int GameState::showDeal()
{
    int leader = 0;
    for (int position = 0; position < cardCount; ++position) {
        handCards[position] = deck[position];
        inHand[position] = true;
        if (deck[position] == 4)
            leader = position / handSize + 1;
    }
    seatToPlay = leader;
    return leader;
}
