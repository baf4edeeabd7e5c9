// Fixture of the table tests: a real FormMain on the test X server, built and
// painted once, with its step timer's tick handler removed so that a test
// drives the turn step itself through timerTick. Input goes through XTest and the event loop
// one step at a time (pump). Stand-ins for "aplay", "firefox" and
// "thunderbird" come first on PATH, in a working directory that holds the
// three sound files, so a beep or a link shows up as a recorded call.
// Include after <gtest/gtest.h>.
#pragma once

#include "controls/MyImage.h"
#include "table/FormMain.h"

#include "DialogTestSupport.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// What the screen and the rules hold at one moment, to show that a refused
// card changes nothing but the status line.
struct TableSnapshot {
    std::array<bool, 44> visible {};
    std::array<std::string, 44> values {};
    std::array<ServerImage*, 44> images {};
    std::array<int, 40> handCards {};
    std::array<bool, 40> inHand {};
    std::array<int, 4> trickCards {};
    int seatToPlay = 0;
    int cardsLeft = 0;
    int ledSuit = 0;
    std::vector<uint32_t> pixels; // the window without the status line

    // "" when equal, else the first part that differs.
    std::string differenceFrom(const TableSnapshot& other) const;
};

// A table that records the places of the human's row (30 to 39) of every
// card press that reaches it, whatever its source (a click, a key, a digit).
class PlaceRecordingTable : public FormMain {
public:
    using FormMain::FormMain;
    void cardPressed(GUIElement* element) override
    {
        for (int place = 30; place < 40; ++place)
            if (getCardView(place) == element)
                pressedPlaces.push_back(place);
        FormMain::cardPressed(element);
    }
    std::vector<int> pressedPlaces;
};

class TableTest : public DialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The table under test; a test may put a recording subclass here.
    virtual FormMain* makeTable();

    // Handles whatever the server has queued until the queue stays empty.
    void pump();
    // Raises the table, lets it repaint and waits for the repaint.
    void raiseAndSettle();
    // A click of button 1 at a point of the table (window coordinates).
    void clickTable(int x, int y);
    void clickElement(Form* form, GUIElement* element);
    // Clicks the human's card place (30 to 39) in its middle.
    void clickPlace(int place);
    void ticks(int count);
    // Closes what the end of a match opens over the table: the summary box
    // (with OK) and the name prompt (with the window manager's close).
    void dismissMatchEndDialogs();
    // Clicks CANCEL and answers YES to the question before the match is
    // abandoned.
    void abandonMatch();

    // Starts matches (with START) until the human's hand, at its first turn,
    // holds a card that the rules refuse; gives up after a bounded number.
    bool reachRefusableTurn(int& refusedPlace);
    // Runs the computer seats on ticks until the human is to play or the
    // hand is over; bounded.
    void runComputerSeatsUntilHuman();
    // Plays the hand in progress to its end: the human's first allowed card
    // by a click whenever it is the human's turn, ticks otherwise; bounded.
    void playOutHand();
    // A place of the human's hand holding a card the rules allow now, -1.
    int legalHumanPlace();

    TableSnapshot snapshot();
    // True when the card place shows the picture 1100 + pictureIndex pixel
    // for pixel: the whole card, or its top-left width x height part (the
    // strip of a fanned card that the next one leaves uncovered).
    bool placeShowsPicture(int place, int pictureIndex, int width = -1, int height = -1);
    bool rectangleIs(int x, int y, int width, int height, uint32_t colour);
    std::vector<std::string> aplayCalls() const;

    FormMain* table = nullptr;
    std::unique_ptr<FakePrograms> fakes;
    static const std::string title;
};
