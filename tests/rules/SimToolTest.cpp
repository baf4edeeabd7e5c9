// Runs the self-play tool as a program and reads its JSON Lines back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "TestSupport.h"
#include "util/Strings.h"

// Returns the program's exit code, or -1 if it did not exit normally, for example when a signal
// ended it. Standard output goes to the named file and standard error beside it with ".err" added.
// The shell splits the arguments at spaces.
static int runSim(const std::string& arguments, const std::string& output)
{
    std::string command
        = std::string(SIM_PATH) + " " + arguments + " >" + output + " 2>" + output + ".err";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines = split(readWholeFile(path), "\n");
    // A closing newline leaves an empty last piece, which would count as a line and hide the
    // summary from back().
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

static bool startsWith(const std::string& text, const std::string& prefix)
{
    // For a text shorter than the prefix, compare uses what there is and reports a difference, so
    // short lines need no check of their own.
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(SimTool, WritesEveryEventOfTheMatches)
{
    ASSERT_EQ(runSim("--seed 7 --matches 3 --player strategy", "out.jsonl"), 0);
    std::vector<std::string> lines = linesOf("out.jsonl");
    ASSERT_GT(lines.size(), 10u);
    EXPECT_TRUE(startsWith(lines.front(), "{\"type\":\"deal\",\"match\":1,\"hand\":1,\"deck\":["));
    EXPECT_TRUE(startsWith(lines.back(), "{\"type\":\"summary\",\"matches\":3,\"hands\":"));
    int deals = 0, plays = 0, tricks = 0, hands = 0, matches = 0;
    for (const std::string& line : lines) {
        deals += startsWith(line, "{\"type\":\"deal\",");
        plays += startsWith(line, "{\"type\":\"play\",\"seat\":");
        tricks += startsWith(line, "{\"type\":\"trick\",\"winner\":");
        hands += startsWith(line, "{\"type\":\"hand\",\"points\":[");
        matches += startsWith(line, "{\"type\":\"match\",\"totals\":[");
    }
    EXPECT_EQ(deals, hands);
    EXPECT_EQ(plays, 40 * hands);
    EXPECT_EQ(tricks, 10 * hands);
    EXPECT_EQ(matches, 3);
    // Nothing but the five event kinds and one summary may appear. If the three matches took 15
    // hands, that is 15 + 600 + 150 + 15 + 3 + 1 = 784 lines.
    EXPECT_EQ(static_cast<int>(lines.size()), deals + plays + tricks + hands + matches + 1);
    // The comma closes the number, so a count of 1 cannot match a summary that says 12.
    EXPECT_NE(lines.back().find("\"hands\":" + intToString(hands) + ","), std::string::npos);
}

// The numbers of one field of the summary line, such as "matchesWon":[1,0,2,0].
static std::vector<double> summaryField(const std::string& summary, const std::string& key)
{
    std::vector<double> values;
    size_t start = summary.find("\"" + key + "\":[");
    if (start == std::string::npos)
        return values;
    // Skips the key and the four characters around it, two quotes, a colon and a bracket: 10 for
    // "points". The same search serves the hand and match lines; a missing field gives an empty
    // list.
    start += key.size() + 4;
    size_t end = summary.find(']', start);
    for (const std::string& value : split(summary.substr(start, end - start), ","))
        values.push_back(std::atof(value.c_str()));
    return values;
}

TEST(SimTool, SummaryCountsPointsPerHandAndMatchesWonPerSeat)
{
    ASSERT_EQ(runSim("--seed 5 --matches 2 --player strong --opponents strong", "won.jsonl"), 0);
    std::vector<std::string> lines = linesOf("won.jsonl");
    ASSERT_FALSE(lines.empty());
    std::vector<double> won = summaryField(lines.back(), "matchesWon");
    std::vector<double> mean = summaryField(lines.back(), "meanPoints");
    ASSERT_EQ(won.size(), 4u);
    ASSERT_EQ(mean.size(), 4u);
    // The lowest total of each match wins, ties for every seat on it.
    std::vector<double> expected(4, 0.0);
    std::vector<double> points(4, 0.0);
    int hands = 0;
    int humanWins = 0;
    for (const std::string& line : lines) {
        if (startsWith(line, "{\"type\":\"hand\",")) {
            std::vector<double> p = summaryField(line, "points");
            for (int seat = 0; seat < 4; ++seat)
                points[seat] += p[seat];
            ++hands;
        }
        if (!startsWith(line, "{\"type\":\"match\","))
            continue;
        std::vector<double> totals = summaryField(line, "totals");
        // With totals 21, 30, 21, 57 seats 1 and 3 are both credited, so the wins over all seats
        // can exceed the number of matches.
        double lowest = *std::min_element(totals.begin(), totals.end());
        for (int seat = 0; seat < 4; ++seat)
            expected[seat] += totals[seat] == lowest ? 1 : 0;
        humanWins += line.find("\"won\"") != std::string::npos;
    }
    EXPECT_EQ(won, expected);
    // Index 3 is seat 4, the seat whose result the match line words as "won".
    EXPECT_EQ(won[3], humanWins);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_NEAR(mean[seat], points[seat] / hands, 0.0001) << seat;
}

TEST(SimTool, MatchKOfASeedIsMatchOneOfTheSeedPlusK)
{
    // Match 3 of seed 40 is played from seed 42, that is 40 + 2, so any match of a long run can be
    // replayed alone.
    ASSERT_EQ(runSim("--seed 40 --matches 3 --player strategy", "three.jsonl"), 0);
    ASSERT_EQ(runSim("--seed 42 --matches 1 --player strategy", "one.jsonl"), 0);
    std::vector<std::string> three = linesOf("three.jsonl");
    std::vector<std::string> one = linesOf("one.jsonl");
    std::vector<std::string> third;
    bool inThird = false;
    for (const std::string& line : three) {
        // Stays true once set, because the plays and tricks after the deal carry no match number
        // to recognise them by.
        inThird = inThird || startsWith(line, "{\"type\":\"deal\",\"match\":3,");
        if (inThird && !startsWith(line, "{\"type\":\"summary\""))
            third.push_back(line);
    }
    // Drops the summary, which describes a different number of matches in each run.
    one.pop_back();
    ASSERT_EQ(third.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) {
        std::string expected = one[i];
        // The match number is the one permitted difference. The pattern is 10 characters long, the
        // length replaced below; lines without it are compared as they are.
        size_t match = expected.find("\"match\":1,");
        if (match != std::string::npos)
            expected.replace(match, 10, "\"match\":3,");
        EXPECT_EQ(third[i], expected) << i;
    }
}

TEST(SimTool, SameSeedSameGames)
{
    for (const char* player : { "first", "random", "strategy", "strong", "expert" }) {
        // One match of the expert, the slowest player by far, with two
        // chains in two threads: the games repeat however the threads run.
        const bool expert = std::string(player) == "expert";
        std::string arguments = std::string("--seed 11 --matches ") + (expert ? "1" : "2")
            + " --player " + player + (expert ? " --chains 2" : "");
        ASSERT_EQ(runSim(arguments, "a.jsonl"), 0) << player;
        // A second file, so that both runs can be read after the program has finished twice.
        ASSERT_EQ(runSim(arguments, "b.jsonl"), 0) << player;
        std::vector<std::string> a = linesOf("a.jsonl");
        std::vector<std::string> b = linesOf("b.jsonl");
        ASSERT_EQ(a.size(), b.size()) << player;
        // The summary's last field is the elapsed time.
        a.pop_back();
        b.pop_back();
        EXPECT_EQ(a, b) << player;
    }
}

TEST(SimTool, BadArgumentsPrintUsageAndExitTwo)
{
    // Covers options without a value, numbers out of range such as "--chains 9", text after a
    // number as in "2x", unknown names and stray words.
    for (const char* arguments : { "--seed", "--seed x", "--seed -1", "--matches 0", "--matches",
             "--player", "--player best", "--rounds 3", "extra", "--seed 1 --matches 2x",
             "--opponents", "--opponents strategy", "--player strong --opponents", "--chains 0",
             "--chains 9", "--chains" }) {
        EXPECT_EQ(runSim(arguments, "bad.jsonl"), 2) << arguments;
        EXPECT_TRUE(startsWith(readWholeFile("bad.jsonl.err"), "usage: velmarino-sim"))
            << arguments;
        // Standard output must stay empty, so a reader of the JSON Lines never meets the usage
        // text there.
        EXPECT_EQ(readWholeFile("bad.jsonl"), "") << arguments;
    }
}
