// The one legality rule of the game, shared by the human's press and the
// computer strategy's candidate list. It answers with a verdict that names the
// reason for a refusal, so the table can show the matching message.
#pragma once

#include "CardMask.h"

enum class PlayVerdict {
    Allowed,
    SticksNotAllowed, // a stick on the opening lead of the hand
    CardNotAllowed // another suit while the seat holds the suit led
};

// card: the card offered from the seat's hand; ledSuit: noSuit between tricks;
// cardsLeft: 40 before the first card of the hand; noCardOfLedSuit: the seat
// holds no card of ledSuit.
// A lead is free except that the hand's opening lead may not be a stick; a
// follow must be of the suit led unless the seat holds none of it.
PlayVerdict legalityOf(int card, int ledSuit, int cardsLeft, bool noCardOfLedSuit);

// True when none of the ten cards holds a card of suit; 0 marks a slot whose
// card has been played.
bool hasNoCardOfSuit(const int* tenSlots, int suit);

// The same rule over a whole hand: the cards of hand that may be played.
inline CardMask legalMask(CardMask hand, int ledSuit, int cardsLeft)
{
    if (ledSuit == noSuit)
        return cardsLeft == cardCount ? hand & ~suitMask(stickSuit) : hand;
    CardMask led = hand & suitMask(ledSuit);
    return led != 0 ? led : hand;
}
