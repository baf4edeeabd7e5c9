// The match summary, the best scores and the statistics without a window:
// margins and results of final totals, which margins enter the ten best,
// what a won, lost and abandoned match leave in the statistics, and how bad
// files and an unusable data folder are survived.
#include "records/BestScores.h"
#include "records/MatchStatistics.h"
#include "records/MatchSummary.h"
#include "util/Latin1Text.h"
#include "util/Settings.h"
#include "util/WordWrap.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

// The text with its no-break spaces as plain blanks.
std::string plain(std::string text)
{
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    return text;
}

const std::string rankingPath = "Data/Velmarino/Score/Classifica.txt";

class ScoresTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inDir { dir.path() };

    std::string fileText() const { return readWholeFile(dir.file(rankingPath)); }
    void placeRanking(const std::string& text)
    {
        mkdir(dir.file("Data").c_str(), 0755);
        mkdir(dir.file("Data/Velmarino").c_str(), 0755);
        mkdir(dir.file("Data/Velmarino/Score").c_str(), 0755);
        writeWholeFile(dir.file(rankingPath), text);
    }
    // The log lines that contain the text.
    int logLinesWith(const std::string& text) const
    {
        const std::string log = readWholeFile(dir.file("log.txt"));
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

TEST(MatchSummaryTest, MarginsAndResultsOfFinalTotals)
{
    struct Case {
        std::array<int, 4> totals;
        MatchResult result;
        int margin;
        std::vector<int> lowerSeats;
        std::vector<int> passedSeats;
        std::string resultLine;
    };
    const Case cases[] = {
        // A tie with the lowest computer counts for the player.
        { { 51, 45, 40, 40 }, MatchResult::Won, 0, {}, { 1 }, "You won by 0 points" },
        { { 60, 33, 52, 21 }, MatchResult::Won, 12, {}, { 1, 3 }, "You won by 12 points" },
        { { 51, 45, 41, 40 }, MatchResult::Won, 1, {}, { 1 }, "You won by 1 point" },
        { { 51, 45, 40, 41 }, MatchResult::Lost, 0, { 3 }, { 1 },
            "You lost: PC 3 had fewer points" },
        { { 30, 55, 28, 40 }, MatchResult::Lost, 0, { 1, 3 }, { 2 },
            "You lost: PC 1 and PC 3 had fewer points" },
        { { 20, 30, 40, 51 }, MatchResult::Lost, 0, { 1, 2, 3 }, { 4 },
            "You lost: PC 1, PC 2 and PC 3 had fewer points" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultLine);
        const MatchSummary summary = summariseMatch(c.totals);
        EXPECT_EQ(summary.result, c.result);
        EXPECT_EQ(summary.margin, c.margin);
        EXPECT_EQ(summary.lowerSeats, c.lowerSeats);
        EXPECT_EQ(summary.passedSeats, c.passedSeats);
        const std::string text = summaryText(summary);
        EXPECT_EQ(plain(text.substr(text.rfind('\n') + 1)), c.resultLine);
    }
}

// A name and its total are joined by no-break spaces, so that no line laid
// out by words parts them.
TEST(MatchSummaryTest, TextNamesWhoPassedAndListsTotalsLowestFirst)
{
    const std::string text = summaryText(summariseMatch({ 60, 33, 52, 21 }));
    EXPECT_EQ(plain(text),
        "Over 50: PC 1 and PC 3\nPlayer 21, PC 2 33, PC 3 52, PC 1 60\nYou won by 12 points");
    const std::string nb(1, noBreakSpace);
    EXPECT_NE(text.find("PC" + nb + "1 and PC" + nb + "3\n"), std::string::npos);
    EXPECT_NE(text.find("Player" + nb + "21, PC" + nb + "2" + nb + "33, "), std::string::npos);
    // Equal totals stay in seat order.
    EXPECT_EQ(summariseMatch({ 51, 40, 40, 40 }).seatsByTotal, (std::array<int, 4> { 2, 3, 4, 1 }));
}

TEST_F(ScoresTest, AMarginEntersTheTenBestOnlyAboveTheTenth)
{
    BestScores scores;
    EXPECT_TRUE(scores.enters(0)) << "an empty ranking takes any margin";
    for (long margin : { 9, 3, 12, 5, 7, 20, 4, 8, 6 })
        ASSERT_GE(scores.add(margin, "P" + std::to_string(margin)), 0);
    EXPECT_TRUE(scores.enters(1)) << "nine lines leave a place free";
    ASSERT_GE(scores.add(3, "Q"), 0);
    // The tenth is now 3.
    EXPECT_FALSE(scores.enters(2));
    EXPECT_FALSE(scores.enters(3)) << "a tie with the tenth does not enter";
    EXPECT_TRUE(scores.enters(4));
    EXPECT_EQ(scores.add(10, "Ugo"), 2);
    std::vector<ScoreEntry> entries;
    ASSERT_TRUE(scores.load(entries));
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0].margin, 20);
    EXPECT_EQ(entries[2].name, "Ugo");
    EXPECT_EQ(entries[9].margin, 3);
}

TEST_F(ScoresTest, AddWritesOneRankingLineAndResetEmptiesTheFile)
{
    BestScores scores;
    EXPECT_EQ(scores.add(7, "Anna"), 0);
    EXPECT_EQ(fileText(), "00000007 Anna\n");
    EXPECT_EQ(scores.add(7, "Zoe"), 0) << "equal margins ordered by name, descending";
    EXPECT_EQ(fileText(), "00000007 Zoe\n00000007 Anna\n");
    EXPECT_TRUE(scores.reset());
    EXPECT_EQ(fileText(), "");
    std::vector<ScoreEntry> entries;
    EXPECT_TRUE(scores.load(entries));
    EXPECT_TRUE(entries.empty());
}

// Names are kept in UTF-8 in the file and given back in Latin-1, the fonts'
// character set; a file of ASCII names, as every earlier one, reads as it is.
TEST_F(ScoresTest, NamesAreWrittenInUtf8AndReadBackInLatin1)
{
    placeRanking("00000012 Zeno\n00000003 Ada\n");
    BestScores scores;
    EXPECT_EQ(scores.add(9, "Niccol\xF2"), 1);
    EXPECT_EQ(scores.add(2, "Zo\xEB"), 3);
    EXPECT_EQ(fileText(),
        "00000012 Zeno\n00000009 Niccol\xC3\xB2\n00000003 Ada\n00000002 Zo\xC3\xAB\n");
    std::vector<ScoreEntry> entries;
    ASSERT_TRUE(scores.load(entries));
    std::vector<std::string> names;
    for (const ScoreEntry& entry : entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Zeno", "Niccol\xF2", "Ada", "Zo\xEB" }));
}

TEST(Latin1TextTest, ConvertsBothWaysAndKeepsWhatIsNotUtf8)
{
    const struct {
        const char* utf8;
        const char* latin1;
    } both[] = { { "", "" }, { "Anna 42", "Anna 42" }, { "Zo\xC3\xAB", "Zo\xEB" },
        { "\xC3\x89lodie", "\xC9lodie" }, { "\xC2\xA0\xC3\xBF", "\xA0\xFF" } };
    for (const auto& c : both) {
        EXPECT_EQ(latin1ToUtf8(c.latin1), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    }
    const struct {
        const char* text;
        const char* latin1;
    } reads[] = {
        { "\xC5\x81ukasz", "?ukasz" }, // beyond Latin-1
        { "\xE2\x82\xAC 5", "? 5" }, // the euro sign, three bytes
        { "\xF0\x9F\x82\xA1", "?" }, // four bytes
        { "Nicol\xF2", "Nicol\xF2" }, // Latin-1 already
        { "\xC3", "\xC3" }, // cut short
        { "\xC3(", "\xC3(" }, // not followed by a continuation
        { "\xC0\xAF", "\xC0\xAF" }, // overlong
        { "\xED\xA0\x80", "\xED\xA0\x80" }, // a surrogate
    };
    for (const auto& c : reads)
        EXPECT_EQ(utf8ToLatin1(c.text), c.latin1) << c.text;
}

// Lines that are not scores are skipped on screen, logged once and kept in
// the file when an entry is added.
TEST_F(ScoresTest, GarbageRankingLinesAreKeptAndLoggedOnce)
{
    placeRanking("00000012 Bea\nnot a score\n0000004x Bob\n\n00000003 Carlo\n00000009\n");
    BestScores scores;
    std::vector<ScoreEntry> entries;
    ASSERT_TRUE(scores.load(entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Bea");
    EXPECT_EQ(entries[0].margin, 12);
    EXPECT_EQ(entries[1].name, "Carlo");
    ASSERT_TRUE(scores.load(entries));
    EXPECT_EQ(logLinesWith("ranking file"), 1);

    EXPECT_EQ(scores.add(5, "Dino"), 1);
    const std::string text = fileText();
    for (const char* line : { "00000012 Bea\n", "not a score\n", "0000004x Bob\n",
             "00000003 Carlo\n", "00000009\n", "00000005 Dino\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(logLinesWith("ranking file"), 1);
}

// A file where the Score folder should be: no folder can be made, nothing is
// asked or saved, one log line, and no call fails hard.
TEST_F(ScoresTest, AnUnusableDataFolderLeavesTheScoresUnsavedWithOneLogLine)
{
    mkdir(dir.file("Data").c_str(), 0755);
    writeWholeFile(dir.file("Data/Velmarino"), "a file, not a folder");
    BestScores scores;
    EXPECT_FALSE(scores.enters(30));
    EXPECT_EQ(scores.add(30, "Anna"), -1);
    std::vector<ScoreEntry> entries;
    EXPECT_FALSE(scores.load(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(scores.reset());
    EXPECT_EQ(logLinesWith("best scores"), 1);
    EXPECT_EQ(readWholeFile(dir.file("Data/Velmarino")), "a file, not a folder");
}

TEST_F(ScoresTest, StatisticsOfWonLostAndAbandonedMatchesSurviveARestart)
{
    MatchStatistics statistics;
    statistics.load();
    EXPECT_EQ(statistics, MatchStatistics());
    statistics.recordHand({ 5, 6, 4, 6 });
    statistics.recordHand({ 11, 11, 11, 0 });
    statistics.recordHand({ 0, 11, 11, 11 });
    statistics.recordMatch(MatchResult::Won, 7);
    statistics.recordMatch(MatchResult::Won, 3);
    statistics.recordMatch(MatchResult::Lost, 0);
    statistics.recordMatch(MatchResult::Won, 2);
    statistics.recordAbandoned();
    statistics.recordMatch(MatchResult::GoesOn, 0);
    EXPECT_EQ(statistics.handsPlayed, 3);
    EXPECT_EQ(statistics.handsTakenWhole, 1);
    EXPECT_EQ(statistics.matchesPlayed, 4);
    EXPECT_EQ(statistics.matchesWon, 3);
    EXPECT_EQ(statistics.matchesLost, 1);
    EXPECT_EQ(statistics.matchesAbandoned, 1);
    EXPECT_EQ(statistics.largestMargin, 7);
    EXPECT_EQ(statistics.currentRun, 0) << "giving up ends the run";
    EXPECT_EQ(statistics.longestRun, 2);
    ASSERT_TRUE(statistics.save());

    MatchStatistics reread;
    reread.load();
    EXPECT_EQ(reread, statistics);
    reread.reset();
    EXPECT_EQ(reread, MatchStatistics());
    ASSERT_TRUE(reread.save());
    statistics.load();
    EXPECT_EQ(statistics, MatchStatistics());
}

TEST_F(ScoresTest, GarbageStatisticsCountFromZeroAndTheRestIsKept)
{
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsMatchesWon", "4"));
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsHandsPlayed", "lots"));
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsLongestRun", "-3"));
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsLargestMargin", "12"));
    MatchStatistics statistics;
    statistics.load();
    EXPECT_EQ(statistics.matchesWon, 4);
    EXPECT_EQ(statistics.largestMargin, 12);
    EXPECT_EQ(statistics.handsPlayed, 0);
    EXPECT_EQ(statistics.longestRun, 0);
    EXPECT_EQ(logLinesWith("WARNING statistics"), 1) << "one line names every bad value";
    EXPECT_NE(readWholeFile(dir.file("log.txt")).find("StatisticsLongestRun"), std::string::npos);
}

TEST_F(ScoresTest, AFailedStatisticsWriteIsLoggedOnce)
{
    writeWholeFile(dir.file("Settings"), "a file, not a folder");
    MatchStatistics statistics;
    statistics.recordMatch(MatchResult::Won, 1);
    EXPECT_FALSE(statistics.save());
    EXPECT_FALSE(statistics.save());
    EXPECT_EQ(statistics.matchesWon, 1) << "kept for the run";
    EXPECT_EQ(logLinesWith("statistics could not be saved"), 1);
}

// Counts are read back as they are written, up to the largest int, and a
// count there stays there instead of wrapping.
TEST_F(ScoresTest, LargeCountsReadBackAndStopAtTheLargestInt)
{
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsHandsPlayed", "1000000000"));
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsMatchesWon", "2147483647"));
    ASSERT_TRUE(writeSetting("Velmarino", "Velmarino", "StatisticsMatchesLost", "2147483648"));
    MatchStatistics statistics;
    statistics.load();
    EXPECT_EQ(statistics.handsPlayed, 1000000000);
    EXPECT_EQ(statistics.matchesWon, 2147483647);
    EXPECT_EQ(statistics.matchesLost, 0) << "beyond an int is not a count";
    statistics.recordHand({ 5, 6, 4, 6 });
    statistics.recordMatch(MatchResult::Won, 3);
    ASSERT_TRUE(statistics.save());
    MatchStatistics reread;
    reread.load();
    EXPECT_EQ(reread.handsPlayed, 1000000001);
    EXPECT_EQ(reread.matchesWon, 2147483647);
}

// A ranking that cannot take the new name says so: add gives -1, one log
// line names the file, and the file is as it was.
TEST_F(ScoresTest, ARankingThatCannotBeWrittenReportsTheLostEntry)
{
    placeRanking("00000012 Bea\n");
    chmod(dir.file(rankingPath).c_str(), 0444);
    BestScores scores;
    EXPECT_EQ(scores.add(20, "Anna"), -1);
    EXPECT_EQ(scores.add(21, "Anna"), -1);
    EXPECT_EQ(fileText(), "00000012 Bea\n");
    EXPECT_EQ(logLinesWith("Classifica.txt: not written (is read-only); the best scores are not saved"), 1);
}

} // namespace
