/*
 * Builds a card's name from two translated parts, rank and suit, each looked up by the card's
 * number.
 */
#include "CardName.h"

#include "util/Translation.h"

namespace {

// Ranks 1 to 10: the figures are the 8, 9 and 10 of a suit.
const char* const rankNames[handSize] = {
    N_("the ace"),
    N_("the 2"),
    N_("the 3"),
    N_("the 4"),
    N_("the 5"),
    N_("the 6"),
    N_("the 7"),
    N_("the knave"),
    N_("the knight"),
    N_("the king"),
};

const char* const suitNames[suitCount] = {
    N_("of coins"),
    N_("of cups"),
    N_("of swords"),
    N_("of sticks"),
};

} // namespace

std::string cardName(Card card)
{
    if (card < 1 || card > cardCount)
        return std::string();
    // Ranks count from 1 but the array from 0, so rank 4 reads rankNames[3]; suits index directly.
    return std::string(_(rankNames[rankOf(card) - 1])) + " " + _(suitNames[suitOf(card)]);
}
