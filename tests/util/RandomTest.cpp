/*
 * Checks that random values cover exactly the range asked for and that a seed fixes the sequence.
 */
#include "util/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

TEST(Random, ValuesStayInsideTheClosedRange)
{
    struct Case {
        int low, high;
    };
    for (Case c : { Case { 1, 1 }, { 1, 40 }, { 5, 7 }, { -3, 2 } }) {
        // With 4000 draws over at most 40 values, a value that can come up is practically certain
        // to be seen.
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int value = randomInRange(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            seen.insert(value);
        }
        // Both ends come up: the range is closed, not half-open.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.low << ".." << c.high;
    }
}

TEST(Random, SameSeedGivesTheSameSequence)
{
    auto draw = [](unsigned seed) {
        seedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 40; ++i)
            values.push_back(randomInRange(1, 40));
        return values;
    };
    // Each draw seeds again, so the second call does not carry on from the first.
    EXPECT_EQ(draw(1234), draw(1234));
    EXPECT_NE(draw(1234), draw(4321));
}
