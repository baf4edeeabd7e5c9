/*
 * Draws cards one by one, skipping repeats, and dealtDeck() discards whole decks until
 * needsRedeal() accepts one, so the count of random numbers used varies per deal.
 */
#include "Deck.h"

#include "Cards.h"
#include "util/Random.h"

std::vector<int> shuffledDeck()
{
    std::vector<int> deck;
    deck.reserve(cardCount);
    bool drawn[cardCount + 1] = {};
    while (static_cast<int>(deck.size()) < cardCount) {
        int card = randomInRange(1, cardCount);
        if (drawn[card])
            continue;
        drawn[card] = true;
        deck.push_back(card);
    }
    return deck;
}

bool needsRedeal(const std::vector<int>& deck)
{
    int kings = 0;
    // The size check lets a deck of six cards or fewer pass without a redeal.
    for (int position = 6; position <= 9 && position < static_cast<int>(deck.size()); ++position) {
        if (deck[position] % 10 == 0)
            ++kings;
    }
    return kings >= 3;
}

std::vector<int> dealtDeck()
{
    std::vector<int> deck = shuffledDeck();
    while (needsRedeal(deck))
        deck = shuffledDeck();
    return deck;
}
