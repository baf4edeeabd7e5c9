// The play aids need no table form: on a plain form with a TableView over its
// card places they read the game as a const GameState and draw their bars,
// frames and last trick through the view, pixels read back from the server.
#include <gtest/gtest.h>

#include "tests/toolkit/FormFixture.h"

#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "table/KeyboardPlay.h"
#include "table/LastTrickView.h"
#include "table/PlayableMarks.h"
#include "table/TableView.h"
#include "toolkit/Application.h"

#include <memory>
#include <string>

namespace {

constexpr int placeWidth = 24;
constexpr int placeHeight = 40;
constexpr int rowTop = 120;
constexpr int trickTop = 20;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t white = 0xFFFFFF;

// Gives the view no picture for any card, so the tests read a place's valueText to learn which
// card it shows.
ServerImage* noPicture(Form&, int)
{
    return nullptr;
}

// Slots step by 30 while a place is 24 wide: slot 0 covers x 8 to 31 and slot 1 starts at 38. The
// six free columns keep a frame's pixels apart from the neighbouring card.
int slotLeft(int slot)
{
    return 8 + 30 * slot;
}

class TableViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        TableView::Controls controls;
        // Every place gets an image, but only the human row and the four trick places are created
        // below. The local view hides the fixture's member of that name inside this loop.
        for (Place place = 0; place < placeCount; ++place) {
            MyImage* view = new MyImage(form, static_cast<ServerImage*>(nullptr));
            view->setSize(placeWidth, placeHeight);
            controls.places[place] = view;
        }
        for (int slot = 0; slot < handSize; ++slot) {
            controls.places[firstSlotOf(humanSeat) + slot]->moveTo(slotLeft(slot), rowTop);
            controls.places[firstSlotOf(humanSeat) + slot]->create();
        }
        for (Seat seat = 1; seat <= seatCount; ++seat) {
            MyImage* trick = controls.places[trickPlaceOf(seat)];
            trick->moveTo(slotLeft(seat - 1), trickTop);
            trick->create();
            // Created but hidden, so a trick place seen visible later was shown by the code under
            // test.
            trick->hide();
        }
        controls.status = new CellControl(form);
        controls.status->setSize(200, 18);
        controls.status->moveTo(8, 200);
        controls.status->create();
        controls.handPanel = new PanelChildren(form);
        view = std::make_unique<TableView>(*form, noPicture);
        view->attach(controls);

        // Seat 4 follows a trick of coins holding a coin (slot 0) and a cup
        // (slot 1): only slot 0 may be played.
        game.handInProgress = true;
        game.cardsLeft = 27;
        game.ledSuit = 0;
        game.seatToPlay = humanSeat;
        // Cards 1 to 10 are coins, so 7, 8 and 9 are the three coins played, and the 0 marks that
        // seat 4 has yet to play.
        game.trickCards = { 7, 8, 9, 0 };
        const Place first = firstSlotOf(humanSeat);
        game.handCards[first] = 5;
        game.inHand[first] = true;
        game.handCards[first + 1] = 15;
        game.inHand[first + 1] = true;
    }

    std::unique_ptr<TableView> view;
    GameState game;
};

TEST_F(TableViewTest, TheAidsDrawThroughTheViewOfAPlainForm)
{
    PlayableMarks marks;
    marks.update(*view, game, true);
    EXPECT_TRUE(marks.standing()[0]);
    EXPECT_FALSE(marks.standing()[1]);
    const int barY = rowTop + placeHeight + PlayableMarks::gap + 1;
    EXPECT_EQ(pixel(slotLeft(0) + 2, barY), yellow);
    EXPECT_EQ(pixel(slotLeft(1) + 2, barY), background);

    KeyboardPlay keys;
    // Nothing is selected yet, so the first Right lands on slot 0 instead of stepping past it.
    EXPECT_TRUE(keys.keyDown(*view, game, keysymRight).used);
    EXPECT_EQ(keys.framedSlot(), 0);
    // Slot 0 starts at x 8, so this reads x 7, just outside the card.
    EXPECT_EQ(pixel(slotLeft(0) - 1, rowTop + 5), white) << "the frame beside the card";
    const KeyboardPlay::KeyResult played = keys.keyDown(*view, game, keysymReturn);
    EXPECT_EQ(played.slotToPlay, 0) << "the table plays the selected slot";
    // Slot 1 holds the cup that may not be played, yet the digit still returns it: keyDown reports
    // the choice without judging it. Return played nothing either, so both cards are still held
    // here.
    EXPECT_EQ(keys.keyDown(*view, game, '2').slotToPlay, 1) << "a refusal is the table's";

    marks.update(*view, game, false);
    EXPECT_EQ(pixel(slotLeft(0) + 2, barY), background);
}

TEST_F(TableViewTest, TheLastTrickStandsOnTheTrickPlacesAndGoesBack)
{
    game.lastTrickWinner = 2;
    // The pile holds just this one trick, and card 20 + seat belongs to each seat, so a card laid
    // on the wrong place shows up in the loop below.
    game.piles[seatIndexOf(2)] = { 21, 22, 23, 24 };
    // Set before show, which puts the taker's text in its place; restore has to bring this one
    // back.
    view->setStatus("Your turn");
    LastTrickView look;
    ASSERT_TRUE(look.show(*view, game));
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        EXPECT_EQ(view->place(trickPlaceOf(seat))->valueText, std::to_string(20 + seat));
        EXPECT_TRUE(view->place(trickPlaceOf(seat))->isVisible());
    }
    EXPECT_EQ(look.takerPlace(), trickPlaceOf(2));
    EXPECT_EQ(view->status(), lastTrickTakerText(2));
    // Seat 2 stands in slot 1, so this is x 38, the first column of its place.
    EXPECT_EQ(pixel(slotLeft(1), trickTop + 5), yellow) << "the taker's frame";
    look.restore(*view);
    EXPECT_EQ(view->status(), "Your turn");
    for (Seat seat = 1; seat <= seatCount; ++seat)
        EXPECT_FALSE(view->place(trickPlaceOf(seat))->isVisible());
}

} // namespace
