/*
 * Keeps a hand in progress as card masks that are cheap to copy and play forward. The positionOf
 * functions build it from the full state or from one seat's view; after that, ruleBit or a caller
 * picks a bit, play applies it and scores rates the piles. A position built from a view has no
 * cards for the other seats until setHand supplies them.
 */
#include "TablePosition.h"

#include "GameState.h"
#include "Legality.h"
#include "PlayerView.h"
#include "Scoring.h"

CardMask TablePosition::legalCards() const
{
    return legalMask(hands[seatIndexOf(seatToPlay)], ledSuit, cardsLeft);
}

int TablePosition::ruleBit() const
{
    RuleSituation situation;
    situation.hand = hands[seatIndexOf(seatToPlay)];
    situation.slotOfBit = slotOfBit.data();
    situation.ledSuit = ledSuit;
    situation.cardsLeft = cardsLeft;
    situation.trickCount = trickCount;
    situation.trickTop = trickTop;
    for (int suit = 0; suit < 4; ++suit) {
        // Captured cards are those in the piles; the trick still on the table is not counted.
        situation.capturedPerSuit[suit] = countOf(captured & suitMask(suit));
        situation.topOutstanding[suit] = topOutstandingIn(captured, suit);
    }
    return ruleChoice(situation);
}

// Leaves the hands and cardsLeft alone, so it serves both play and the rebuilding of a trick whose
// cards have already left their hands.
void TablePosition::placeOnTrick(int seat, int card)
{
    int bit = bitOfCard(card);
    trick |= CardMask { 1 } << bit;
    if (trickCount == 0)
        ledSuit = suitOfBit(bit);
    // Strengths start at 4 and trickTop at 0, so the leader's card takes the trick at first; later
    // only a stronger card of the led suit does.
    if (suitOfBit(bit) == ledSuit && strengthOfBit(bit) > trickTop) {
        trickTop = strengthOfBit(bit);
        trickWinner = seat;
    }
    trickCount += 1;
}

// Expects a legal bit of the seat to play; it does not check this itself.
void TablePosition::play(int bit)
{
    CardMask card = CardMask { 1 } << bit;
    hands[seatIndexOf(seatToPlay)] &= ~card;
    placeOnTrick(seatToPlay, cardOfBit(bit));
    cardsLeft -= 1;
    if (trickCount < seatCount) {
        // Seats run 1 to 4 and wrap: 3 gives 4, and 4 gives 1.
        seatToPlay = seatToPlay % seatCount + 1;
        return;
    }
    // The trick must reach the pile and the captured cards before it is cleared, and trickWinner
    // must be read before its reset; the winner leads next.
    piles[seatIndexOf(trickWinner)] |= trick;
    captured |= trick;
    seatToPlay = trickWinner;
    lastTrickWinner = trickWinner;
    trick = 0;
    trickCount = 0;
    ledSuit = noSuit;
    trickTop = 0;
    trickWinner = 0;
}

// Replaces the whole hand. Slots of the former cards stay in slotOfBit, which all seats share
// because a card lies in one hand at a time; an entry counts only while its card is in the hand
// being read.
void TablePosition::setHand(int seat, const CardList& cards)
{
    CardMask& hand = hands[seatIndexOf(seat)];
    hand = 0;
    for (int slot = 0; slot < cards.size; ++slot) {
        hand |= maskOfCard(cards[slot]);
        slotOfBit[bitOfCard(cards[slot])] = static_cast<std::int8_t>(slot);
    }
}

std::array<int, 4> TablePosition::scores() const
{
    return scorePiles(piles, lastTrickWinner);
}

// The trick in playing order: from the seat after the one to play round to
// the one before it, so the leader's card comes first.
static void placeTrick(
    TablePosition& position, const std::array<int, 4>& trickCards, int toPlay, int ledSuit)
{
    // With seat 2 to play the order is 3, 4, 1 and then 2, which is skipped. Empty places hold 0
    // and drop out, so the first card found is the leader's and sets the suit for trickTop.
    for (int i = 1; i <= seatCount; ++i) {
        int seat = (toPlay + i - 1) % seatCount + 1;
        int card = trickCards[seatIndexOf(seat)];
        if (card >= 1 && card <= cardCount && seat != toPlay)
            position.placeOnTrick(seat, card);
    }
    // The recorded led suit has the last word over the one derived from the cards.
    position.ledSuit = ledSuit;
}

TablePosition positionOf(const GameState& state)
{
    TablePosition position;
    for (Place place = 0; place < cardCount; ++place) {
        int card = state.handCards[place];
        if (!state.inHand[place] || card < 1 || card > cardCount)
            continue;
        // Place 23 is slot 3 of hands[2], the hand of seat 3.
        position.hands[place / handSize] |= maskOfCard(card);
        position.slotOfBit[bitOfCard(card)] = static_cast<std::int8_t>(place % handSize);
    }
    for (int seat = 0; seat < seatCount; ++seat) {
        position.piles[seat] = maskOfSlots(state.piles[seat]);
        position.captured |= position.piles[seat];
    }
    placeTrick(position, state.trickCards, state.seatToPlay, state.ledSuit);
    position.cardsLeft = state.cardsLeft;
    position.seatToPlay = state.seatToPlay;
    position.lastTrickWinner = state.lastTrickWinner;
    return position;
}

TablePosition positionOf(const PlayerView& view)
{
    TablePosition position;
    // The seat test in the loop condition keeps an invalid seat from indexing hands.
    for (int slot = 0; slot < handSize && view.seat >= 1 && view.seat <= seatCount; ++slot) {
        int card = view.hand[slot];
        if (card < 1 || card > cardCount)
            continue;
        position.hands[seatIndexOf(view.seat)] |= maskOfCard(card);
        position.slotOfBit[bitOfCard(card)] = static_cast<std::int8_t>(slot);
    }
    for (int seat = 0; seat < seatCount; ++seat) {
        position.piles[seat] = maskOfSlots(view.piles[seat]);
        position.captured |= position.piles[seat];
    }
    placeTrick(position, view.trickCards, view.seat, view.ledSuit);
    position.cardsLeft = view.cardsLeft;
    // The viewing seat is taken as the one to play, whatever view.seatToPlay says.
    position.seatToPlay = view.seat;
    position.lastTrickWinner = view.lastTrickWinner;
    return position;
}
