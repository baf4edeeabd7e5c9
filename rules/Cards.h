// Card identity and the three card rules. A card is a number from 1 to 40;
// 0 never names a card and stands for an empty place. Suits: 0 coins, 1 cups,
// 2 swords, 3 sticks; ten cards per suit, rank 1 (ace) to 10 (king).
#pragma once

const int cardCount = 40;
const int seatCount = 4;
const int handSize = 10;
const int humanSeat = 4;
const int stickSuit = 3;
const int noSuit = -1;
// The hand places of seats 1 to 4 are 0 to 39; the four trick places follow.
const int firstTrickPlace = 40;
const int placeCount = 44;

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
