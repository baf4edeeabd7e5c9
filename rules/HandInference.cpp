/*
 * Explores deals of the unseen cards and scores each by how well it explains the past plays. The
 * constructor replays the record into one stored situation per past card, then draws a first deal;
 * advance changes that deal by random swaps, and fill copies the current one into a position.
 * hidden, slotOfBit and the cached energies describe the same deal between moves, so a rejected
 * swap must be undone in both hidden and slotOfBit.
 */
#include "HandInference.h"

#include <cmath>
#include <utility>

HandInference::HandInference(
    const PlayerView& view, const InferenceSettings& settings, std::uint64_t seed)
    : random(seed)
    , ownSeat(view.seat)
    , voids(view.voids)
{
    // Returning here leaves ready false, so consistent reports failure and advance does nothing.
    if (view.seat < 1 || view.seat > seatCount)
        return;
    for (int seat = 0; seat < seatCount; ++seat) {
        weights[seat] = settings.ruleSeats[seat] ? settings.ruleWeight : settings.otherWeight;
    }
    readPast(view);
    startChain(view);
}

// Replays the recorded plays of the hand: the trick and the piles before each
// card give the situation the rule system would have read.
void HandInference::readPast(const PlayerView& view)
{
    // A record that does not start with the hand cannot be replayed.
    if (view.playedCount != cardCount - view.cardsLeft)
        return;
    TablePosition table;
    for (int i = 0; i < view.playedCount; ++i) {
        int seat = view.playedBy[i];
        int card = view.playedCards[i];
        if (seat < 1 || seat > seatCount || card < 1 || card > cardCount)
            return;
        // The situation is stored before the card is played on table, so it shows what the seat
        // faced when choosing. Own plays are replayed but not stored.
        if (seat != ownSeat && pastCount[seatIndexOf(seat)] < handSize) {
            PastPlay& play = past[seatIndexOf(seat)][pastCount[seatIndexOf(seat)]++];
            play.bit = bitOfCard(card);
            play.situation.ledSuit = table.ledSuit;
            play.situation.cardsLeft = cardCount - i;
            play.situation.trickCount = table.trickCount;
            play.situation.trickTop = table.trickTop;
            for (int suit = 0; suit < 4; ++suit) {
                play.situation.capturedPerSuit[suit] = countOf(table.captured & suitMask(suit));
                play.situation.topOutstanding[suit] = topOutstandingIn(table.captured, suit);
            }
        }
        table.seatToPlay = seat;
        // The replay does not know the hands, so each card is put into its seat's hand just before
        // it is played.
        table.hands[seatIndexOf(seat)] |= maskOfCard(card);
        table.play(bitOfCard(card));
    }
}

bool HandInference::mayHold(int seat, int bit) const
{
    return !voids[seatIndexOf(seat)][suitOfBit(bit)];
}

// A first deal from the sampler, the 4 of coins moved to the opening seat,
// the slots of each seat's cards shuffled.
void HandInference::startChain(const PlayerView& view)
{
    // If the sampler finds no deal, ready stays false.
    DealSampler sampler(view);
    std::array<CardList, 4> hands;
    if (!sampler.sample(random, hands))
        return;
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat != ownSeat)
            hidden[seatIndexOf(seat)] = maskOfSlots(hands[seatIndexOf(seat)]);
    }
    int opener = view.playedCount > 0 ? view.playedBy[0] : 0;
    int four = bitOfCard(4);
    int holder = 0;
    for (int seat = 1; seat <= seatCount; ++seat)
        holder = (hidden[seatIndexOf(seat)] >> four & 1) != 0 ? seat : holder;
    // The 4 is moved only when another seat than our own opened, the record is complete and the
    // card is still hidden.
    if (holder != 0 && opener >= 1 && opener <= seatCount && opener != ownSeat
        && view.playedCount == cardCount - view.cardsLeft) {
        if (holder != opener) {
            CardMask offer = hidden[seatIndexOf(opener)];
            for (; offer != 0; offer &= offer - 1) {
                int bit = lowestBit(offer);
                // The holder receives this card in return for the 4, so it must not have shown a
                // void in that suit.
                if (!mayHold(holder, bit))
                    continue;
                hidden[seatIndexOf(opener)] ^= maskOfCard(4) | CardMask { 1 } << bit;
                hidden[seatIndexOf(holder)] ^= maskOfCard(4) | CardMask { 1 } << bit;
                break;
            }
        }
        // swapCards refuses to move the pinned card, which keeps the 4 with the opener for the
        // whole chain.
        if ((hidden[seatIndexOf(opener)] >> four & 1) != 0)
            pinnedBit = four;
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat == ownSeat)
            continue;
        CardMask cards = hidden[seatIndexOf(seat)];
        for (int i = 0; i < pastCount[seatIndexOf(seat)]; ++i)
            cards |= CardMask { 1 } << past[seatIndexOf(seat)][i].bit;
        std::array<int, handSize> order {};
        int count = 0;
        for (; cards != 0 && count < handSize; cards &= cards - 1)
            order[count++] = lowestBit(cards);
        // A Fisher-Yates shuffle: the partner may be i itself, so a card can also stay where it
        // is.
        for (int i = count - 1; i > 0; --i)
            std::swap(order[i], order[random.below(i + 1)]);
        for (int i = 0; i < count; ++i)
            slotOfBit[order[i]] = static_cast<std::int8_t>(i);
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat == ownSeat)
            continue;
        // The moves compare against these energies, so they must be known before the first one.
        energies[seatIndexOf(seat)] = energyOf(seat);
        if (hidden[seatIndexOf(seat)] != 0)
            holders[holderCount++] = seat;
    }
    ready = true;
}

// The seat's past cards the rule system would not have played: walking back
// from its last card, each card returns to the hand it was played from.
double HandInference::energyOf(int seat)
{
    int index = seatIndexOf(seat);
    CardMask hand = hidden[index];
    int misses = 0;
    // With A hidden and P1, then P2 played, P2 is judged from the hand A, P2 and then P1 from A,
    // P1, P2. The hand is rebuilt on each call because swaps change the hidden cards beneath it.
    for (int i = pastCount[index] - 1; i >= 0; --i) {
        PastPlay& play = past[index][i];
        hand |= CardMask { 1 } << play.bit;
        play.situation.hand = hand;
        play.situation.slotOfBit = slotOfBit.data();
        misses += ruleChoice(play.situation) != play.bit ? 1 : 0;
    }
    evaluations += pastCount[index];
    return misses;
}

// Counts from 0 and needs more than n bits set: mask 10110 with n = 1 drops bit 1 and returns bit
// 2.
static int nthBit(CardMask mask, int n)
{
    for (int i = 0; i < n; ++i)
        mask &= mask - 1;
    return lowestBit(mask);
}

// Swaps an unplayed card of one other seat with one of another; kept by the
// Metropolis rule on the change of energy.
bool HandInference::swapCards()
{
    if (holderCount < 2)
        return false;
    int pick = random.below(holderCount);
    // Picks a different holder: with three holders and pick 2, the sum is 3 or 4, giving 0 or 1.
    int other = (pick + 1 + random.below(holderCount - 1)) % holderCount;
    int first = holders[pick];
    int second = holders[other];
    CardMask& a = hidden[seatIndexOf(first)];
    CardMask& b = hidden[seatIndexOf(second)];
    if (a == 0 || b == 0)
        return false;
    int bitA = nthBit(a, random.below(countOf(a)));
    int bitB = nthBit(b, random.below(countOf(b)));
    if (bitA == pinnedBit || bitB == pinnedBit || !mayHold(second, bitA) || !mayHold(first, bitB))
        return false;
    // Flipping both bits removes the card a hand has and adds the one it lacks; doing it again
    // restores the hand.
    CardMask both = CardMask { 1 } << bitA | CardMask { 1 } << bitB;
    a ^= both;
    b ^= both;
    // Each card takes over the slot of the card it replaces, so slots stay distinct within a hand.
    std::swap(slotOfBit[bitA], slotOfBit[bitB]);
    double energyA = energyOf(first);
    double energyB = energyOf(second);
    double rise = (energyA - energies[seatIndexOf(first)]) * weights[seatIndexOf(first)]
        + (energyB - energies[seatIndexOf(second)]) * weights[seatIndexOf(second)];
    // A deal that explains the plays equally well or better is kept. One more miss at weight 6
    // passes with probability exp(-6), about 0.0025; at weight 0.5 with about 0.61.
    if (rise > 0 && random.next() * (1.0 / 4294967296.0) >= std::exp(-rise)) {
        a ^= both;
        b ^= both;
        std::swap(slotOfBit[bitA], slotOfBit[bitB]);
        return false;
    }
    energies[seatIndexOf(first)] = energyA;
    energies[seatIndexOf(second)] = energyB;
    return true;
}

// Swaps the slots of two cards of one other seat (played or not): only the
// rule system's choices among equal strengths notice.
bool HandInference::swapSlots()
{
    if (holderCount < 1)
        return false;
    int seat = holders[random.below(holderCount)];
    int index = seatIndexOf(seat);
    CardMask cards = hidden[index];
    for (int i = 0; i < pastCount[index]; ++i)
        cards |= CardMask { 1 } << past[index][i].bit;
    int count = countOf(cards);
    if (count < 2)
        return false;
    int bitA = nthBit(cards, random.below(count));
    int bitB = nthBit(cards, random.below(count));
    if (bitA == bitB)
        return false;
    std::swap(slotOfBit[bitA], slotOfBit[bitB]);
    double energy = energyOf(seat);
    // Both cards belong to this seat, so no other seat's energy can change.
    double rise = (energy - energies[index]) * weights[index];
    if (rise > 0 && random.next() * (1.0 / 4294967296.0) >= std::exp(-rise)) {
        std::swap(slotOfBit[bitA], slotOfBit[bitB]);
        return false;
    }
    energies[index] = energy;
    return true;
}

void HandInference::advance(int steps)
{
    if (!ready)
        return;
    for (int step = 0; step < steps; ++step) {
        // About one move in eight reorders slots; the others exchange cards between seats.
        if (random.below(8) == 0)
            swapSlots();
        else
            swapCards();
    }
}

void HandInference::fill(TablePosition& position) const
{
    for (int seat = 1; seat <= seatCount; ++seat) {
        // Our own hand is left as the caller set it.
        if (seat == ownSeat)
            continue;
        CardMask cards = hidden[seatIndexOf(seat)];
        position.hands[seatIndexOf(seat)] = cards;
        for (; cards != 0; cards &= cards - 1)
            position.slotOfBit[lowestBit(cards)] = slotOfBit[lowestBit(cards)];
    }
}

int HandInference::unexplainedCards(const TablePosition& deal)
{
    // energyOf reads the members, so the given deal is put in their place for the count and the
    // chain's own deal restored afterwards; otherwise the cached energies would no longer match
    // it.
    std::array<CardMask, 4> keptHidden = hidden;
    std::array<std::int8_t, maskBits> keptSlots = slotOfBit;
    int misses = 0;
    for (int seat = 1; seat <= seatCount; ++seat) {
        if (seat == ownSeat)
            continue;
        hidden[seatIndexOf(seat)] = deal.hands[seatIndexOf(seat)];
        slotOfBit = deal.slotOfBit;
        misses += static_cast<int>(energyOf(seat));
    }
    hidden = keptHidden;
    slotOfBit = keptSlots;
    return misses;
}
