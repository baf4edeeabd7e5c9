/*
 * Judges a single card against the suit led, using only the values passed in.
 */
#include "Legality.h"

#include "Cards.h"

PlayVerdict legalityOf(int card, int ledSuit, int cardsLeft, bool noCardOfLedSuit)
{
    if (ledSuit == noSuit) {
        bool openingLead = cardsLeft == cardCount;
        return openingLead && suitOf(card) == stickSuit ? PlayVerdict::SticksNotAllowed
                                                        : PlayVerdict::Allowed;
    }
    if (suitOf(card) == ledSuit || noCardOfLedSuit)
        return PlayVerdict::Allowed;
    return PlayVerdict::CardNotAllowed;
}

bool hasNoCardOfSuit(const int* tenSlots, int suit)
{
    for (int slot = 0; slot < handSize; ++slot) {
        // The first test keeps suitOf away from played slots, so a hand with no cards left gives
        // true for any suit.
        if (tenSlots[slot] >= 1 && suitOf(tenSlots[slot]) == suit)
            return false;
    }
    return true;
}
