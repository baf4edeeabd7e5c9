// Runs the self-play tool as a program and reads its JSON Lines back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "TestSupport.h"
#include "util/Strings.h"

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
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

static bool startsWith(const std::string& text, const std::string& prefix)
{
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
    EXPECT_EQ(static_cast<int>(lines.size()), deals + plays + tricks + hands + matches + 1);
    EXPECT_NE(lines.back().find("\"hands\":" + intToString(hands) + ","), std::string::npos);
}

TEST(SimTool, SameSeedSameGames)
{
    for (const char* player : { "first", "random", "strategy" }) {
        std::string arguments = std::string("--seed 11 --matches 2 --player ") + player;
        ASSERT_EQ(runSim(arguments, "a.jsonl"), 0) << player;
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
    for (const char* arguments : { "--seed", "--seed x", "--seed -1", "--matches 0", "--matches",
             "--player", "--player best", "--rounds 3", "extra", "--seed 1 --matches 2x" }) {
        EXPECT_EQ(runSim(arguments, "bad.jsonl"), 2) << arguments;
        EXPECT_TRUE(startsWith(readWholeFile("bad.jsonl.err"), "usage: velmarino-sim"))
            << arguments;
        EXPECT_EQ(readWholeFile("bad.jsonl"), "") << arguments;
    }
}
