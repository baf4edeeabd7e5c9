// Card identity and the three card rules. A card is a number from 1 to 40;
// 0 never names a card and stands for an empty place. Suits: 0 coins, 1 cups,
// 2 swords, 3 sticks; ten cards per suit, rank 1 (ace) to 10 (king).
#pragma once

// A card number (1 to 40, 0 for none), a card place of the table (0 to 43)
// and a seat (1 to 4; seat 4 is the person at the table by default, see
// GameState::setPlayer).
using Card = int;
using Place = int;
using Seat = int;

const int cardCount = 40;
const int seatCount = 4;
const int suitCount = 4;
const int handSize = 10;
const int humanSeat = 4;
// The 4 of coins: its holder leads the hand.
const Card leadingCard = 4;
const int stickSuit = 3;
const int noSuit = -1;
// The hand places of seats 1 to 4 are 0 to 39; the four trick places follow.
const int firstTrickPlace = 40;
const int placeCount = 44;
// Picture ids: the card back, then card c at cardBackPicture + c.
const int cardBackPicture = 1100;
const int lastCardPicture = cardBackPicture + cardCount;

// Index of a seat in the per-seat arrays (piles, totals, trick cards).
constexpr int seatIndexOf(Seat seat)
{
    return seat - 1;
}

// The first of the seat's ten hand slots.
constexpr Place firstSlotOf(Seat seat)
{
    return seatIndexOf(seat) * handSize;
}

constexpr Place trickPlaceOf(Seat seat)
{
    return firstTrickPlace + seatIndexOf(seat);
}

constexpr int pictureIdOf(Card card)
{
    return cardBackPicture + card;
}

// The rules are inline: the strategy and the trick bookkeeping call them in
// their inner loops.

// (card - 1) / 10: 0 to 3.
inline int suitOf(int card)
{
    return (card - 1) / 10;
}

// card % 10 with 0 standing for 10: 1 to 10.
inline int rankOf(int card)
{
    int rank = card % 10;
    return rank == 0 ? 10 : rank;
}

// Strength of a rank as the trick view records it; 0 (a card of another suit)
// stays 0.
inline int strengthOfRank(int rank)
{
    return rank >= 1 && rank <= 3 ? rank + 10 : rank;
}

// Trick strength within one suit: the ace, 2 and 3 become 11, 12 and 13, the
// other ranks keep their value, so 3 > 2 > ace > king > ... > 4. The numbers
// are also used arithmetically by the computer strategy (runs of strengths).
inline int strengthOf(int card)
{
    return strengthOfRank(rankOf(card));
}
