// The guesses at the hidden hands agree with what the seat has seen: every
// seat gets as many cards as it holds, every unseen card goes to exactly one
// seat, and no seat gets a card of a suit it has shown it lacks.
#include <gtest/gtest.h>

#include "rules/DealSampler.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr int coins = 0, cups = 1, swords = 2, sticks = 3;

// Seat 4 at the start of a hand holding the ten coins; the other seats hold
// ten cards each of the thirty cups, swords and sticks.
PlayerView viewWithVoids(std::initializer_list<std::pair<int, int>> seatSuitVoids)
{
    PlayerView view;
    view.seat = 4;
    for (int i = 0; i < 10; ++i)
        view.hand[i] = i + 1;
    view.handCounts = { 10, 10, 10, 10 };
    for (const auto& [seat, suit] : seatSuitVoids)
        view.voids[seat - 1][suit] = true;
    return view;
}

// Checks one sampled deal against the view; the text names the first fault.
std::string faultOf(const PlayerView& view, const std::array<CardList, 4>& hands)
{
    std::array<int, cardCount + 1> dealt {};
    for (int seat = 1; seat <= 3; ++seat) {
        if (hands[seat - 1].size != view.handCounts[seat - 1])
            return "seat " + std::to_string(seat) + " got " + std::to_string(hands[seat - 1].size)
                + " cards";
        for (int card : hands[seat - 1]) {
            ++dealt[card];
            if (view.voids[seat - 1][suitOf(card)])
                return "seat " + std::to_string(seat) + " got card " + std::to_string(card)
                    + " of a suit it lacks";
        }
    }
    if (!hands[3].empty())
        return "the viewing seat got cards";
    for (int card = 11; card <= cardCount; ++card)
        if (dealt[card] != 1)
            return "card " + std::to_string(card) + " dealt " + std::to_string(dealt[card]) + " times";
    return "";
}

} // namespace

TEST(DealSampler, DealsHonourTheSuitsASeatLacks)
{
    const struct {
        const char* what;
        PlayerView view;
    } cases[] = {
        { "seat 1 without cups, seat 2 without swords",
            viewWithVoids({ { 1, cups }, { 2, swords } }) },
        { "seat 3 without sticks", viewWithVoids({ { 3, sticks } }) },
        // Seats 1 and 2 lack cups and one more suit each: all ten cups go to
        // seat 3, the only seat left for them.
        { "only seat 3 can hold cups",
            viewWithVoids({ { 1, cups }, { 1, swords }, { 2, cups }, { 2, sticks } }) },
        { "a void in a suit nobody else holds", viewWithVoids({ { 1, coins } }) },
    };
    for (const auto& c : cases) {
        DealSampler sampler(c.view);
        ASSERT_TRUE(sampler.consistent()) << c.what;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SampleRandom random(seed);
            std::array<CardList, 4> hands;
            ASSERT_TRUE(sampler.sample(random, hands)) << c.what << ", seed " << seed;
            ASSERT_EQ(faultOf(c.view, hands), "") << c.what << ", seed " << seed;
        }
    }
}

TEST(DealSampler, ViewThatNoDealFitsIsInconsistent)
{
    DealSampler sampler(viewWithVoids({ { 1, cups }, { 2, cups }, { 3, cups } }));
    EXPECT_FALSE(sampler.consistent());
    SampleRandom random(7);
    std::array<CardList, 4> hands;
    EXPECT_FALSE(sampler.sample(random, hands));
}
