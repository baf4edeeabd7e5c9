// The table without its "Data" folder: a refused card's beep starts nothing,
// the sound at the end of a match is logged as missing and not played, and
// the next match deals as usual.
#include <gtest/gtest.h>

#include "tests/table/TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/PanelChildren.h"
#include "util/Paths.h"
#include "util/TextFile.h"

#include <cstdio>

namespace {

// The three files must go before the folder, because std::remove deletes a directory only when it
// is empty. Another file left in Data would keep the folder alive and stop the set-up at its last
// assertion.
class NoDataTableTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the removals would go on with a half-made fixture.
        if (HasFatalFailure())
            return;
        for (const char* sound : { "Data/beep.wav", "Data/applauso.wav", "Data/risata.wav" })
            std::remove(fakes->dir.file(sound).c_str());
        std::remove(fakes->dir.file("Data").c_str());
        ASSERT_FALSE(fileExists("Data"));
    }

    // Reads the file anew at each call, so a test sees the lines written up to that moment.
    std::vector<std::string> logLines() { return TextFile("log.txt").readLines(); }
};

TEST_F(NoDataTableTest, RefusedCardStartsNoSound)
{
    int refused = -1;
    ASSERT_TRUE(reachRefusableTurn(refused));
    clickPlace(refused);
    reapAllChildren();
    EXPECT_TRUE(aplayCalls().empty());
    EXPECT_TRUE(logLines().empty()) << "a silent beep logs nothing";
}

TEST_F(NoDataTableTest, MatchEndLogsTheMissingSoundAndTheNextMatchDeals)
{
    GameState& game = table->getGame();
    clickElement(table, table->getStartButton());
    playOutHand();
    ASSERT_FALSE(game.handInProgress);
    ASSERT_TRUE(table->getHandPanel()->isVisible());
    // Overwrites the totals once the hand is over, so that the Continue click ends the match
    // without further hands having to be played.
    game.matchTotals = { 51, 45, 40, 40 };

    clickElement(table, table->getContinueButton());
    // The whole log is compared, so a second line from any step since the start would fail too.
    EXPECT_EQ(logLines(), std::vector<std::string> { "Data/applauso.wav non trovato." });
    reapAllChildren();
    EXPECT_TRUE(aplayCalls().empty());
    dismissMatchEndDialogs();

    clickElement(table, table->getStartButton());
    EXPECT_TRUE(game.handInProgress);
    EXPECT_EQ(game.cardsLeft, 40);
    playOutHand();
    EXPECT_FALSE(game.handInProgress) << "the next hand is played to its end";
    EXPECT_TRUE(aplayCalls().empty());
}

} // namespace
