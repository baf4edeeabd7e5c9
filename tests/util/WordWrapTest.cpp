// Text laid out by words, measured by character count (one pixel each).
#include <gtest/gtest.h>

#include "util/WordWrap.h"

#include <string>
#include <vector>

namespace {

LineFits atMost(size_t width)
{
    return [width](const std::string& line) { return line.size() <= width; };
}

} // namespace

TEST(WordWrap, BreaksOnlyAtBlanks)
{
    const std::string pc3 = unbreakable("PC 3 56");
    const struct {
        const char* name;
        std::string text;
        size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        { "fits whole", "one two", 7, { "one two" } },
        { "longest runs", "one two three four", 9, { "one two", "three", "four" } },
        { "the blank at a break goes", "ab  cd", 2, { "ab", "cd" } },
        { "own line feeds stay", "one\ntwo three", 20, { "one", "two three" } },
        { "a long word alone", "a extraordinary b", 5, { "a", "extraordinary", "b" } },
        { "joined by no-break spaces", "over " + pc3 + ", x", 7, { "over", pc3 + ",", "x" } },
        { "empty", "", 5, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapWords(c.text, atMost(c.width)), c.lines) << c.name;
    EXPECT_EQ(pc3, "PC" + std::string(1, noBreakSpace) + "3" + std::string(1, noBreakSpace) + "56");
    EXPECT_EQ(joinLines({ "a", "b c" }), "a\nb c");
}
