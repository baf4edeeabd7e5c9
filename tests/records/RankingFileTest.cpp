/*
 * Checks the ranking file from the text of one line up to the file on disk. The fixture gives each
 * of its tests an empty temporary folder as working directory, because the ranking is kept under a
 * relative path. Tests add scores or write the file's bytes themselves, then compare what load
 * returns or what the file holds. A missing file counts as an empty ranking, while a folder that
 * cannot be made counts as a failure.
 */
#include "records/RankingFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const std::string rankingPath = "Data/Tressette/Score/Classifica.txt";

// The order of the members matters: the folder must exist before the working directory moves into
// it, and the ranking is built after that.
class RankingFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inDir { dir.path() };
    RankingFile ranking { "Tressette" };

    std::string fileText() const { return readWholeFile(dir.file(rankingPath)); }
};

TEST_F(RankingFileTest, MissingFileLoadsEmptyAndFirstScoreMakesFoldersAndFile)
{
    EXPECT_TRUE(ranking.load().empty());
    EXPECT_FALSE(ranking.hasFailed());
    EXPECT_EQ(rankingFolder("Tressette"), "Data/Tressette/Score/");

    EXPECT_TRUE(ranking.addScore(5, "Anna"));
    EXPECT_EQ(fileText(), "00000005 Anna\n");
    EXPECT_EQ(ranking.load(), std::vector<std::string> { "00000005 Anna" });
}

TEST(RankingLineTest, ScoreIsEightDigitsKeepingTheLastOnes)
{
    struct Case {
        long score;
        const char* line;
    };
    // Longer scores lose their leading digits: 123456789 keeps 23456789.
    const Case cases[] = {
        { 42, "00000042 Anna" },
        { 7, "00000007 Anna" },
        { 1234567, "01234567 Anna" },
        { 12345678, "12345678 Anna" },
        { 123456789, "23456789 Anna" },
        { 0, "00000000 Anna" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rankingLine(c.score, "Anna"), c.line) << c.score;
}

TEST_F(RankingFileTest, ElevenEntriesKeepTheTenGreatestInDescendingOrder)
{
    // The scores come in mixed order. Padding makes the lines sort as text the way the scores do
    // as numbers; unpadded, "90" would stand above "110".
    for (long score : { 30, 110, 50, 10, 90, 20, 100, 40, 80, 60, 70 })
        ASSERT_TRUE(ranking.addScore(score, "P" + std::to_string(score)));

    const std::vector<std::string> lines = ranking.load();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "00000110 P110");
    EXPECT_EQ(lines.back(), "00000020 P20");
    for (const std::string& line : lines)
        EXPECT_NE(line, "00000010 P10");
}

TEST_F(RankingFileTest, EqualScoresAreOrderedByNameDescendingAsUnsignedBytes)
{
    ASSERT_TRUE(ranking.addScore(10, "Anna"));
    ASSERT_TRUE(ranking.addScore(10, "Bea"));
    ASSERT_TRUE(ranking.addScore(10, "B"));
    // A byte above 127 sorts above every ASCII letter.
    ASSERT_TRUE(ranking.addScore(10, "\xC3\xA9lo"));
    ASSERT_TRUE(ranking.addScore(9, "Zoe"));

    EXPECT_EQ(fileText(),
        "00000010 \xC3\xA9lo\n"
        "00000010 Bea\n"
        "00000010 B\n"
        "00000010 Anna\n"
        "00000009 Zoe\n");
}

TEST_F(RankingFileTest, FolderThatCannotBeMadeFailsWithoutWriting)
{
    // "Data" is a plain file, so no folder can be made below it.
    writeWholeFile(dir.file("Data"), "not a folder");

    EXPECT_EQ(rankingFolder("Tressette"), "");
    EXPECT_TRUE(ranking.load().empty());
    // An empty list alone does not tell a missing file from a failure; hasFailed does.
    EXPECT_TRUE(ranking.hasFailed());
    EXPECT_FALSE(ranking.addScore(5, "Anna"));
    EXPECT_FALSE(ranking.save({ "00000001 X" }));
    EXPECT_EQ(readWholeFile(dir.file("Data")), "not a folder");
}

TEST_F(RankingFileTest, DamagedFileLoadsWithoutCrashing)
{
    // Called for its effect as well: it makes the folders that the file is written into below, and
    // an empty result means that it could not.
    ASSERT_NE(rankingFolder("Tressette"), "");
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> lines;
    };
    // The explicit length keeps the zero byte, which would otherwise end the string. The 18 bytes
    // stop at \x80, so the last line has no line feed. The first line is expected to end at the
    // zero byte.
    const std::string binary("00000003 A\0b\xFF\x01\n\xFE\xFF\x80\n", 18);
    const Case cases[] = {
        { "over-long first line", std::string(300, 'x') + "\n00000001 A\n",
            { std::string(300, 'x'), "00000001 A" } },
        { "over-long later line", "00000002 B\n" + std::string(400, '9'),
            { "00000002 B", std::string(400, '9') } },
        { "binary bytes", binary, { "00000003 A", "\xFE\xFF\x80" } },
        { "no line feed at all", std::string(255, '\x01'), { std::string(255, '\x01') } },
    };
    for (const Case& c : cases) {
        writeWholeFile(dir.file(rankingPath), c.content);
        EXPECT_EQ(ranking.load(), c.lines) << c.what;
        EXPECT_FALSE(ranking.hasFailed()) << c.what;
        EXPECT_TRUE(ranking.addScore(1, "New")) << c.what;
        const std::vector<std::string> after = ranking.load();
        // Even lines that are no ranking lines are kept when a score is added; each case has fewer
        // than ten, so none falls off.
        EXPECT_EQ(after.size(), c.lines.size() + 1) << c.what;
    }
}

// One entry with a name far longer than a screen line must not cost the
// entries behind it: the next score keeps all ten best.
TEST_F(RankingFileTest, AnOverLongEntryKeepsEveryEntryBehindItOnTheNextScore)
{
    ASSERT_NE(rankingFolder("Tressette"), "");
    std::vector<std::string> entries;
    // Ten entries from 1000 down to 100, the long name in the second. Adding 5000 makes eleven, so
    // the entry of 100 is the one to go.
    for (long score = 1000; score >= 100; score -= 100)
        entries.push_back(rankingLine(score, score == 900 ? std::string(300, 'L') : "P"));
    std::string content;
    for (const std::string& entry : entries)
        content += entry + "\n";
    writeWholeFile(dir.file(rankingPath), content);

    ASSERT_TRUE(ranking.addScore(5000, "Top"));
    std::vector<std::string> expected = entries;
    expected.insert(expected.begin(), "00005000 Top");
    expected.pop_back(); // the lowest falls off the ten
    EXPECT_EQ(ranking.load(), expected);
    EXPECT_FALSE(ranking.hasFailed());
}

} // namespace
