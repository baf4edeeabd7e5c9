#include "Strategy.h"

#include <algorithm>
#include <array>

#include "Cards.h"
#include "Legality.h"

typedef std::array<CardList, 4> SuitGroups;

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

static SuitGroups groupBySuit(const CardList& candidates)
{
    SuitGroups groups;
    for (int card : candidates)
        groups[suitOf(card)].push(card);
    return groups;
}

// The non-empty group with the fewest cards, the lower suit on equal counts;
// -1 when every group is empty.
static int shortestGroup(const SuitGroups& groups)
{
    int best = -1;
    for (int suit = 0; suit < 4; ++suit) {
        if (groups[suit].empty())
            continue;
        if (best < 0 || groups[suit].size < groups[best].size)
            best = suit;
    }
    return best;
}

static bool isHighCard(int card)
{
    return rankOf(card) <= 3;
}

// The first card of rank 1 in cards, 0 when there is none.
static int aceAmong(const CardList& cards)
{
    for (int card : cards) {
        if (rankOf(card) == 1)
            return card;
    }
    return 0;
}

// Following: lose the trick with the highest card that still loses; under a
// winning 2 or 3 drop the ace. When every card wins, the fourth seat takes the
// trick with its strongest and the others play low, keeping an ace back when
// there is a choice.
static int chooseFollow(const SeatView& view, const CardList& candidates)
{
    int maxp = 0;
    for (int i = 0; i < view.trick.count; ++i)
        maxp = std::max(maxp, strengthOfRank(view.trick.ranks[i]));
    int ace = aceAmong(candidates);
    if ((maxp == 12 || maxp == 13) && ace != 0)
        return ace;
    for (int card : candidates) {
        if (strengthOf(card) < maxp)
            return card;
    }
    bool more = candidates.size > 1;
    if (view.trick.count > 2) {
        bool skipAce = more && rankOf(candidates.front()) == 1;
        return skipAce ? candidates[1] : candidates.front();
    }
    bool skipAce = more && rankOf(candidates.back()) == 1;
    return skipAce ? candidates[candidates.size - 2] : candidates.back();
}

// Discarding: shed an ace, 3 or 2 from the shortest suit that starts with one.
static int chooseDiscard(const CardList& candidates)
{
    SuitGroups groups = groupBySuit(candidates);
    for (int pass = 0; pass < 4; ++pass) {
        int suit = shortestGroup(groups);
        if (suit < 0)
            break;
        const CardList& group = groups[suit];
        if (!isHighCard(group.front())) {
            groups[suit].clear();
            continue;
        }
        int ace = aceAmong(group);
        return ace != 0 ? ace : group.front();
    }
    return candidates.front();
}

// Leading, last resort: a suit with more of its cards out of the others'
// reach than any other suit, whose run of low cards does not reach the top
// card still out, and whose run top does not exceed another suit's weakest
// card on equal counts.
static int chooseLeadFallback(
    const SeatView& view, const SuitGroups& groups, const CardList& candidates)
{
    int k[4], z[4], w[4];
    for (int g = 0; g < 4; ++g) {
        k[g] = groups[g].empty() ? 0 : view.capturedPerSuit[g] + groups[g].size;
        z[g] = k[g] > 0 ? runTop(groups[g]) : 0;
        w[g] = groups[g].empty() ? 0 : strengthOf(groups[g].back());
    }
    for (int g = 0; g < 4; ++g) {
        if (k[g] <= 0 || z[g] == view.topOutstanding[g])
            continue;
        bool beatsAll = true;
        for (int j = 0; j < 4; ++j) {
            if (j != g && !(k[g] > k[j] || (k[g] == k[j] && z[g] <= w[j])))
                beatsAll = false;
        }
        if (beatsAll)
            return groups[g].back();
    }
    return candidates.back();
}

// Leading: never into a suit the seat holds alone; lead low from the shortest
// suit without an ace, 2 or 3 where a higher card of the suit is still out.
static int chooseLead(const SeatView& view, const CardList& candidates)
{
    SuitGroups groups = groupBySuit(candidates);
    int nonEmpty = 0;
    for (int g = 0; g < 4; ++g) {
        if (!groups[g].empty() && groups[g].size + view.capturedPerSuit[g] == 10)
            groups[g].clear();
        nonEmpty += groups[g].empty() ? 0 : 1;
    }
    if (nonEmpty == 1)
        return candidates.back();
    SuitGroups remaining = groups;
    for (int pass = 0; pass < 4; ++pass) {
        int g = shortestGroup(remaining);
        if (g < 0)
            break;
        const CardList& group = remaining[g];
        if (!isHighCard(group.front()) && runTop(group) < view.topOutstanding[g])
            return group.back();
        remaining[g].clear();
    }
    return chooseLeadFallback(view, groups, candidates);
}

int chooseCard(const SeatView& view)
{
    CardList candidates = sortedCandidates(view);
    if (candidates.empty())
        return 0;
    if (view.ledSuit == noSuit)
        return chooseLead(view, candidates);
    if (!hasNoCardOfSuit(view.hand.data(), view.ledSuit))
        return chooseFollow(view, candidates);
    return chooseDiscard(candidates);
}
