#include "Strategy.h"

#include "Cards.h"
#include "Legality.h"

// Insertion sort, strongest first: stable, so equal strengths keep their
// order.
static void sortByStrength(CardList& list)
{
    for (int i = 1; i < list.size; ++i) {
        int card = list.cards[i];
        int j = i;
        for (; j > 0 && strengthOf(card) > strengthOf(list.cards[j - 1]); --j)
            list.cards[j] = list.cards[j - 1];
        list.cards[j] = card;
    }
}

CardList sortedCandidates(const SeatView& view)
{
    bool noCardOfLedSuit = hasNoCardOfSuit(view.hand.data(), view.ledSuit);
    CardList candidates;
    for (int card : view.hand) {
        if (card >= 1
            && legalityOf(card, view.ledSuit, view.cardsLeft, noCardOfLedSuit)
                == PlayVerdict::Allowed)
            candidates.push(card);
    }
    sortByStrength(candidates);
    return candidates;
}

int runTop(const CardList& group)
{
    if (group.empty())
        return 0;
    int current = strengthOf(group.back());
    for (int i = group.size - 2; i >= 0; --i) {
        if (strengthOf(group[i]) != current + 1)
            break;
        current = strengthOf(group[i]);
    }
    return current;
}

// The run top of one suit's cards: the climb from the lowest bit over
// neighbouring bits.
static int runTopOf(CardMask group, int suit)
{
    if (group == 0)
        return 0;
    unsigned field = static_cast<unsigned>(group >> (suit * 10)) & suitField;
    unsigned low = field & (0u - field);
    return __builtin_ctz(field + low) - 1 + 4;
}

// The strongest card of the mask, the first in slot order among equal
// strengths (the front of the sorted candidates).
static int frontOf(CardMask mask, const std::int8_t* slotOfBit)
{
    int strength = 31 - __builtin_clz(strengthsIn(mask));
    int best = -1;
    for (int bit = strength; bit < maskBits; bit += 10) {
        if ((mask >> bit & 1) != 0 && (best < 0 || slotOfBit[bit] < slotOfBit[best]))
            best = bit;
    }
    return best;
}

// The weakest card, the last in slot order among equal strengths (the back
// of the sorted candidates).
static int backOf(CardMask mask, const std::int8_t* slotOfBit)
{
    int strength = __builtin_ctz(strengthsIn(mask));
    int best = -1;
    for (int bit = strength; bit < maskBits; bit += 10) {
        if ((mask >> bit & 1) != 0 && (best < 0 || slotOfBit[bit] > slotOfBit[best]))
            best = bit;
    }
    return best;
}

static bool isHighBit(int bit)
{
    return bit % 10 >= highCardBit;
}

// The non-empty suit with the fewest cards, the lower suit on equal counts;
// -1 when every suit is empty.
static int shortestSuit(CardMask mask)
{
    int best = -1;
    int bestCount = 0;
    for (int suit = 0; suit < 4; ++suit) {
        int count = countOf(mask & suitMask(suit));
        if (count > 0 && (best < 0 || count < bestCount)) {
            best = suit;
            bestCount = count;
        }
    }
    return best;
}

// Following: lose the trick with the highest card that still loses; under a
// winning 2 or 3 drop the ace. When every card wins, the fourth seat takes the
// trick with its strongest and the others play low, keeping an ace back when
// there is a choice.
static int chooseFollow(const RuleSituation& s, CardMask candidates)
{
    int suitBase = s.ledSuit * 10;
    CardMask ace = CardMask { 1 } << (suitBase + aceBit);
    if ((s.trickTop == 12 || s.trickTop == 13) && (candidates & ace) != 0)
        return suitBase + aceBit;
    if (s.trickTop > 4) {
        CardMask losing = candidates & ((CardMask { 1 } << (suitBase + s.trickTop - 4)) - 1);
        if (losing != 0)
            return highestBit(losing);
    }
    bool more = countOf(candidates) > 1;
    if (s.trickCount > 2) {
        int front = highestBit(candidates);
        return more && front % 10 == aceBit ? highestBit(candidates & ~(CardMask { 1 } << front))
                                            : front;
    }
    int back = lowestBit(candidates);
    return more && back % 10 == aceBit ? lowestBit(candidates & (candidates - 1)) : back;
}

// Discarding: shed an ace, 3 or 2 from the shortest suit that starts with one.
static int chooseDiscard(const RuleSituation& s, CardMask candidates)
{
    CardMask remaining = candidates;
    for (int pass = 0; pass < 4; ++pass) {
        int suit = shortestSuit(remaining);
        if (suit < 0)
            break;
        CardMask group = candidates & suitMask(suit);
        int front = highestBit(group);
        if (!isHighBit(front)) {
            remaining &= ~suitMask(suit);
            continue;
        }
        int ace = suit * 10 + aceBit;
        return (group >> ace & 1) != 0 ? ace : front;
    }
    return frontOf(candidates, s.slotOfBit);
}

// Leading, last resort: a suit with more of its cards out of the others'
// reach than any other suit, whose run of low cards does not reach the top
// card still out, and whose run top does not exceed another suit's weakest
// card on equal counts.
static int chooseLeadFallback(const RuleSituation& s, CardMask groups, CardMask candidates)
{
    int k[4], z[4], w[4];
    for (int g = 0; g < 4; ++g) {
        CardMask group = groups & suitMask(g);
        k[g] = group == 0 ? 0 : s.capturedPerSuit[g] + countOf(group);
        z[g] = k[g] > 0 ? runTopOf(group, g) : 0;
        w[g] = group == 0 ? 0 : strengthOfBit(lowestBit(group));
    }
    for (int g = 0; g < 4; ++g) {
        if (k[g] <= 0 || z[g] == s.topOutstanding[g])
            continue;
        bool beatsAll = true;
        for (int j = 0; j < 4; ++j) {
            if (j != g && !(k[g] > k[j] || (k[g] == k[j] && z[g] <= w[j])))
                beatsAll = false;
        }
        if (beatsAll)
            return lowestBit(groups & suitMask(g));
    }
    return backOf(candidates, s.slotOfBit);
}

// Leading: never into a suit the seat holds alone; lead low from the shortest
// suit without an ace, 2 or 3 where a higher card of the suit is still out.
static int chooseLead(const RuleSituation& s, CardMask candidates)
{
    CardMask groups = candidates;
    int nonEmpty = 0;
    for (int g = 0; g < 4; ++g) {
        int count = countOf(groups & suitMask(g));
        if (count > 0 && count + s.capturedPerSuit[g] == 10)
            groups &= ~suitMask(g);
        nonEmpty += (groups & suitMask(g)) != 0 ? 1 : 0;
    }
    if (nonEmpty == 1)
        return backOf(candidates, s.slotOfBit);
    CardMask remaining = groups;
    for (int pass = 0; pass < 4; ++pass) {
        int g = shortestSuit(remaining);
        if (g < 0)
            break;
        CardMask group = remaining & suitMask(g);
        if (!isHighBit(highestBit(group)) && runTopOf(group, g) < s.topOutstanding[g])
            return lowestBit(group);
        remaining &= ~suitMask(g);
    }
    return chooseLeadFallback(s, groups, candidates);
}

int ruleChoice(const RuleSituation& situation)
{
    CardMask candidates = legalMask(situation.hand, situation.ledSuit, situation.cardsLeft);
    if (candidates == 0)
        return -1;
    if (situation.ledSuit == noSuit)
        return chooseLead(situation, candidates);
    if ((situation.hand & suitMask(situation.ledSuit)) != 0)
        return chooseFollow(situation, candidates);
    return chooseDiscard(situation, candidates);
}

int chooseCard(const SeatView& view)
{
    RuleSituation situation;
    std::int8_t slotOfBit[maskBits] = {};
    for (int slot = 0; slot < handSize; ++slot) {
        int card = view.hand[slot];
        if (card >= 1 && card <= cardCount) {
            situation.hand |= maskOfCard(card);
            slotOfBit[bitOfCard(card)] = static_cast<std::int8_t>(slot);
        }
    }
    situation.slotOfBit = slotOfBit;
    situation.ledSuit = view.ledSuit;
    situation.cardsLeft = view.cardsLeft;
    situation.trickCount = view.trick.count;
    for (int i = 0; i < view.trick.count && i < seatCount; ++i) {
        int strength = strengthOfRank(view.trick.ranks[i]);
        situation.trickTop = strength > situation.trickTop ? strength : situation.trickTop;
    }
    situation.capturedPerSuit = view.capturedPerSuit;
    situation.topOutstanding = view.topOutstanding;
    int bit = ruleChoice(situation);
    return bit < 0 ? 0 : cardOfBit(bit);
}
