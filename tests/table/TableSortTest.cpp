// "Sort my cards" on the X server: the player's row shown by suit and
// strength while the rules keep the hand as dealt, the bars, the selection
// and the digits following the row as shown, and the row laid out again at
// once when the switch changes in the middle of a hand.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "images/CardImages.h"
#include "rules/Cards.h"
#include "table/HandOrder.h"
#include "toolkit/Keys.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t tableGreen = 0x077F00;

using RecordingTable = PlaceRecordingTable;

// Suit first (coins to sticks), then the stronger card first.
bool inSortedOrder(const std::vector<Card>& cards)
{
    for (size_t i = 1; i < cards.size(); ++i) {
        const Card a = cards[i - 1];
        const Card b = cards[i];
        if (suitOf(a) > suitOf(b) || (suitOf(a) == suitOf(b) && strengthOf(a) <= strengthOf(b)))
            return false;
    }
    return true;
}

} // namespace

TEST(HandOrder, SortsBySuitThenStrengthAndMapsBothWays)
{
    // Sticks 3, coins 4, cups king, coins ace, swords 2, coins 3, cups 7,
    // sticks ace, swords 4, cups 3.
    const std::array<Card, handSize> row = { 33, 4, 20, 1, 22, 3, 17, 31, 24, 13 };
    HandOrder order;
    EXPECT_TRUE(order.isDealOrder());
    order.arrange(row, true);
    std::vector<Card> shown;
    for (int at = 0; at < handSize; ++at) {
        const int slot = order.handSlotAt(at);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(order.shownSlotOf(slot), at);
        shown.push_back(row[slot]);
    }
    EXPECT_EQ(shown, (std::vector<Card> { 3, 1, 4, 13, 20, 17, 22, 24, 33, 31 }));
    EXPECT_EQ(order.handSlotAt(-1), -1);
    EXPECT_EQ(order.handSlotAt(handSize), -1);
    // Off, or a row not dealt yet, is the order dealt.
    order.arrange(row, false);
    EXPECT_TRUE(order.isDealOrder());
    order.arrange({}, true);
    EXPECT_TRUE(order.isDealOrder());
}

class TableSortTest : public TableTest {
protected:
    FormMain* makeTable() override { return new RecordingTable(&testConnection(), title); }
    RecordingTable* recording() { return static_cast<RecordingTable*>(table); }

    void sortCards(bool on)
    {
        GameOptions chosen = table->getOptions();
        chosen.sortMyCards = on;
        table->applyOptions(chosen);
        pump();
    }
    // The places of the player's row from left to right on the screen.
    std::vector<int> placesShown()
    {
        std::vector<int> places;
        for (int place = 30; place < 40; ++place)
            places.push_back(place);
        std::stable_sort(places.begin(), places.end(), [this](int a, int b) {
            return table->getCardView(a)->getPosition().x < table->getCardView(b)->getPosition().x;
        });
        return places;
    }
    static std::vector<int> inSlotOrder()
    {
        std::vector<int> places;
        for (int place = 30; place < 40; ++place)
            places.push_back(place);
        return places;
    }
    bool legal(int place)
    {
        GameState& game = table->getGame();
        return game.inHand[place]
            && game.isLegal(humanSeat, game.handCards[place]) == PlayVerdict::Allowed;
    }
    // Each card still held shows its own picture where its place stands, a
    // bar stands under exactly the legal ones, and the places stand on the
    // ten spots of the row.
    void expectRowAsShown(const std::vector<int>& shown)
    {
        GameState& game = table->getGame();
        for (size_t i = 0; i < shown.size(); ++i) {
            const int place = shown[i];
            MyImage* view = table->getCardView(place);
            const Point at = view->getPosition();
            EXPECT_EQ(at.x, 20 + static_cast<int>(i) * (cardWidth + 2)) << place;
            EXPECT_EQ(view->valueText, std::to_string(game.handCards[place])) << place;
            if (!game.inHand[place])
                continue;
            EXPECT_TRUE(placeShowsPicture(place, game.handCards[place])) << place;
            const int barY = at.y + view->getHeight() + PlayableMarks::gap + 1;
            EXPECT_EQ(pixelOf(table, at.x + 30, barY), legal(place) ? yellow : tableGreen) << place;
        }
    }
    std::vector<Card> heldCards(const std::vector<int>& places)
    {
        std::vector<Card> cards;
        for (int place : places)
            if (table->getGame().inHand[place])
                cards.push_back(table->getGame().handCards[place]);
        return cards;
    }
};

// Sorted from the deal on: the row reads by suit and strength, the rules'
// hand is the one dealt, the selection opens on the first legal card shown
// and a digit plays the card shown in its slot.
TEST_F(TableSortTest, TheSortedRowIsWhatTheKeysAndTheBarsFollow)
{
    sortCards(true);
    clickElement(table, table->getStartButton());
    runComputerSeatsUntilHuman();
    GameState& game = table->getGame();
    ASSERT_EQ(game.seatToPlay, humanSeat);
    const std::vector<int> shown = placesShown();
    EXPECT_TRUE(inSortedOrder(heldCards(shown)));
    expectRowAsShown(shown);

    int firstLegal = -1;
    int lastLegal = -1;
    int lastLegalSlot = -1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (legal(shown[i])) {
            if (firstLegal < 0)
                firstLegal = shown[i];
            lastLegal = shown[i];
            lastLegalSlot = static_cast<int>(i);
        }
    ASSERT_GE(firstLegal, 30);
    EXPECT_EQ(30 + table->getKeyboardPlay().selectedSlot(), firstLegal);
    EXPECT_EQ(table->getKeyboardPlay().framedSlot(), firstLegal - 30);

    const Keysym digit = lastLegalSlot == 9 ? '0' : static_cast<Keysym>('1' + lastLegalSlot);
    pressKey(table, digit);
    pump();
    EXPECT_EQ(recording()->pressedPlaces, std::vector<int> { lastLegal });
    EXPECT_EQ(game.trickCards[seatIndexOf(humanSeat)], game.handCards[lastLegal]);

    // CANCEL lays the backs out in slot order; the next deal sorts again.
    abandonMatch();
    EXPECT_EQ(placesShown(), inSlotOrder());
    clickElement(table, table->getStartButton());
    runComputerSeatsUntilHuman();
    ASSERT_EQ(game.seatToPlay, humanSeat);
    EXPECT_TRUE(inSortedOrder(heldCards(placesShown())));
    expectRowAsShown(placesShown());
}

// Switched on and off in the middle of a hand: the row is laid out again at
// once, pixels, bars and frame with it, and the hand of the rules stays.
TEST_F(TableSortTest, TheSwitchReLaysTheRowAtOnce)
{
    clickElement(table, table->getStartButton());
    runComputerSeatsUntilHuman();
    GameState& game = table->getGame();
    ASSERT_EQ(game.seatToPlay, humanSeat);
    const std::array<Card, cardCount> dealt = game.handCards;
    const int selected = table->getKeyboardPlay().selectedSlot();
    const std::vector<int> inDealOrder = inSlotOrder();
    EXPECT_EQ(placesShown(), inDealOrder);

    sortCards(true);
    const std::vector<int> shown = placesShown();
    EXPECT_NE(shown, inDealOrder);
    EXPECT_TRUE(inSortedOrder(heldCards(shown)));
    expectRowAsShown(shown);
    EXPECT_EQ(game.handCards, dealt);
    EXPECT_EQ(table->getKeyboardPlay().selectedSlot(), selected) << "the same card stays selected";
    EXPECT_EQ(table->getKeyboardPlay().framedSlot(), selected);

    // Right walks the row as it is shown.
    pressKey(table, keysymHome);
    pump();
    EXPECT_EQ(30 + table->getKeyboardPlay().selectedSlot(), shown.front());
    pressKey(table, keysymRight);
    pump();
    EXPECT_EQ(30 + table->getKeyboardPlay().selectedSlot(), shown[1]);

    sortCards(false);
    EXPECT_EQ(placesShown(), inDealOrder);
    expectRowAsShown(inDealOrder);
    EXPECT_EQ(game.handCards, dealt);
}
