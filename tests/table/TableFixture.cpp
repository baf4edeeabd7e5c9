/*
 * Gives each table test a live table window, presses its controls, advances the turn by hand and
 * reads the outcome back from the game state and the window's pixels. Presses end in pump, which
 * handles events until the connection is quiet, so a test can check the result on its next line.
 * SetUp takes the tick handler off the step timer, so computer seats move only when a helper calls
 * timerTick. The snapshot and its comparison share one pixel layout and have to change together.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormNamePlayer.h"
#include "images/CardImages.h"
#include "images/PaletteImage.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"
#include "util/Random.h"
#include "util/Settings.h"

#include <X11/Xutil.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

const std::string TableTest::title = "Velmarino - table test";

std::string TableSnapshot::differenceFrom(const TableSnapshot& other) const
{
    for (int place = 0; place < 44; ++place) {
        if (visible[place] != other.visible[place] || values[place] != other.values[place]
            || images[place] != other.images[place])
            return "card place " + std::to_string(place);
    }
    if (handCards != other.handCards || inHand != other.inHand || trickCards != other.trickCards)
        return "the cards of the rules";
    if (seatToPlay != other.seatToPlay || cardsLeft != other.cardsLeft || ledSuit != other.ledSuit)
        return "the turn";
    // snapshot stores either 800 * 567 = 453600 pixels or, when the window could not be read,
    // none, so the sizes differ when just one of the two reads failed.
    if (pixels.size() != other.pixels.size())
        return "the window could not be read";
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != other.pixels[i]) {
            // Rows 430 to 462 are not stored, so later rows move back by those 33. Index 344000 is
            // stored row 430, which is y 463 in the window.
            size_t row = i / 800;
            int y = static_cast<int>(row < 430 ? row : row + 33);
            return "the pixel at " + std::to_string(i % 800) + ", " + std::to_string(y);
        }
    }
    return "";
}

void TableTest::SetUp()
{
    // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be asked
    // for here before going on.
    DialogTest::SetUp();
    if (HasFatalFailure())
        return;
    fakes = std::make_unique<FakePrograms>(
        std::vector<std::string> { "aplay", "firefox", "thunderbird" });
    mkdir(fakes->dir.file("Data").c_str(), 0755);
    for (const char* sound : { "Data/beep.wav", "Data/applauso.wav", "Data/risata.wav" })
        writeWholeFile(fakes->dir.file(sound), "RIFF");
    // A fixed seed makes the random draws, and so the deals, repeat from run to run.
    seedRandom(20261218);
    // The table tests read the window as the drawing left it, at once: the
    // cards jump to their places, as they do without "Animate cards". The
    // tests of the moves turn it on themselves.
    writeSetting("Velmarino", "Velmarino", "AnimateCards", "0");
    table = makeTable();
    using namespace std::chrono;
    // The banner picture serves as the sign that the table has been painted. The wait ends as soon
    // as it exists, or after five seconds, when the ASSERT below reports it.
    auto deadline = steady_clock::now() + seconds(5);
    while (!table->getAboutBannerPicture() && steady_clock::now() < deadline) {
        pump();
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_NE(table->getAboutBannerPicture(), nullptr) << "the table was never painted";
    // The tests drive the turn step through timerTick; the real timer, which
    // the table starts and pauses itself, reaches nothing.
    table->getStepTimer()->setTickHandler(nullptr);
    raiseAndSettle();
}

FormMain* TableTest::makeTable()
{
    return new FormMain(&testConnection(), title);
}

void TableTest::TearDown()
{
    // The box names the table as its owner, so it goes first.
    delete currentMessageBox;
    currentMessageBox = nullptr;
    deleteRetiredForms();
    delete table;
    table = nullptr;
    DialogTest::TearDown();
    fakes.reset();
    // A Yes to the exit question sets this global, and it would otherwise still be set in the next
    // test.
    stopRequested = false;
}

void TableTest::pump()
{
    // Three rounds in a row without an event count as settled, because handling one event can
    // cause others. Rounds with 5, 0, 2, 0, 0, 0 events end after the sixth. The limit of 200
    // keeps a steady stream of events from hanging the test.
    int quiet = 0;
    for (int round = 0; round < 200 && quiet < 3; ++round) {
        XSync(display, False);
        if (processPendingEvents(table) == 0)
            ++quiet;
        else
            quiet = 0;
    }
}

void TableTest::raiseAndSettle()
{
    XRaiseWindow(display, table->getWindow());
    XSync(display, False);
    pump();
}

void TableTest::clickTable(int x, int y)
{
    clickAt(table, x, y);
    pump();
}

void TableTest::clickElement(Form* form, GUIElement* element)
{
    // The press goes to the element's centre in form coordinates, since an element's own position
    // need not be relative to the form.
    Point at = element->toFormCoordinates(element->getPosition().x, element->getPosition().y);
    Size size = element->getSize();
    clickAt(form, at.x + size.width / 2, at.y + size.height / 2);
    pump();
}

void TableTest::clickPlace(int place)
{
    clickElement(table, table->getCardView(place));
}

void TableTest::ticks(int count)
{
    for (int i = 0; i < count; ++i)
        table->timerTick();
}

void TableTest::dismissMatchEndDialogs()
{
    FormMsgBox* box = dynamic_cast<FormMsgBox*>(currentMessageBox);
    if (box && box->getDialogId() == DialogId::MatchSummary && box->isCreated())
        clickElement(box, box->getConfirmButton());
    // Looked up only after the summary's click has been pumped, so a name dialog which that click
    // brings up is found as well.
    FormNamePlayer* name = table->getNameDialog();
    if (name && name->isCreated()) {
        sendCloseRequest(name);
        pump();
    }
}

void TableTest::abandonMatch()
{
    clickElement(table, table->getStartButton());
    // The question does not have to appear; without it the press on the button is all that
    // happens.
    FormMsgBox* question = dynamic_cast<FormMsgBox*>(currentMessageBox);
    if (question && question->getDialogId() == DialogId::Abandon && question->isCreated())
        clickElement(question, question->getConfirmButton());
}

void TableTest::runComputerSeatsUntilHuman()
{
    GameState& game = table->getGame();
    // The limit is eight times the 41 ticks in which a computer seat plays a card. The loop also
    // stops when the hand ends, so callers still have to check whose turn it is.
    for (int i = 0; i < 41 * 8 && game.handInProgress && game.seatToPlay != 4; ++i)
        table->timerTick();
}

void TableTest::playOutHand()
{
    GameState& game = table->getGame();
    // A step is either one tick or one human card, and the limit only guards against a hand that
    // never ends. The human plays the lowest legal place each time.
    for (int step = 0; step < 41 * 60 && game.handInProgress; ++step) {
        if (game.seatToPlay != 4) {
            table->timerTick();
            continue;
        }
        int place = legalHumanPlace();
        if (place < 0)
            return;
        clickPlace(place);
    }
}

int TableTest::legalHumanPlace()
{
    GameState& game = table->getGame();
    // Places 30 to 39 are the human's. A place whose card is gone is skipped before the rules are
    // asked; -1 means nothing can be played.
    for (int place = 30; place < 40; ++place)
        if (game.inHand[place] && game.isLegal(4, game.handCards[place]) == PlayVerdict::Allowed)
            return place;
    return -1;
}

bool TableTest::reachRefusableTurn(int& refusedPlace)
{
    GameState& game = table->getGame();
    for (int attempt = 0; attempt < 40; ++attempt) {
        // CANCEL means a hand is running, so one press ends it and the next one starts another.
        // refusedPlace is written only when true is returned.
        if (table->getStartButton()->getCaption() == "CANCEL")
            clickElement(table, table->getStartButton());
        clickElement(table, table->getStartButton());
        runComputerSeatsUntilHuman();
        if (game.seatToPlay != 4)
            continue;
        for (int place = 30; place < 40; ++place) {
            if (game.isLegal(4, game.handCards[place]) != PlayVerdict::Allowed) {
                refusedPlace = place;
                return true;
            }
        }
    }
    return false;
}

TableSnapshot TableTest::snapshot()
{
    TableSnapshot shot;
    for (int place = 0; place < 44; ++place) {
        MyImage* view = table->getCardView(place);
        shot.visible[place] = view->isVisible();
        shot.values[place] = view->valueText;
        shot.images[place] = view->getImage();
    }
    GameState& game = table->getGame();
    shot.handCards = game.handCards;
    shot.inHand = game.inHand;
    shot.trickCards = game.trickCards;
    shot.seatToPlay = game.seatToPlay;
    shot.cardsLeft = game.cardsLeft;
    shot.ledSuit = game.ledSuit;
    // Everything but the status line (y 432 to 460).
    XImage* image = XGetImage(display, table->getWindow(), 0, 0, 800, 600, AllPlanes, ZPixmap);
    if (!image)
        return shot;
    for (int y = 0; y < 600; ++y) {
        // Skips two rows more on either side than the status line takes. differenceFrom relies on
        // exactly these 33 rows being left out.
        if (y >= 430 && y <= 462)
            continue;
        for (int x = 0; x < 800; ++x)
            shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return shot;
}

namespace {

// The 41 pictures as decoded RGB, once per process.
const std::vector<uint32_t>& decodedPicture(int index)
{
    // Filled on first use and kept for later tests. The outer vector never grows, so returned
    // references stay valid.
    static std::vector<std::vector<uint32_t>> pictures(41);
    std::vector<uint32_t>& picture = pictures[index];
    if (picture.empty()) {
        PixelBuffer rgb = decodePaletteImage(cardWidth, cardHeight, cardImages[index]);
        for (int i = 0; i < cardWidth * cardHeight; ++i)
            picture.push_back((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    }
    return picture;
}

} // namespace

// Compares the top left width by height pixels of a place with a picture; a negative size means
// the whole card. Colours must match exactly as 0xRRGGBB, which needs a visual with 8-bit channels
// in that order. The width may not exceed cardWidth, as the expected pixels are found by full card
// rows.
bool TableTest::placeShowsPicture(int place, int pictureIndex, int width, int height)
{
    if (width < 0 || height < 0) {
        width = cardWidth;
        height = cardHeight;
    }
    MyImage* view = table->getCardView(place);
    Point at = view->getPosition();
    XImage* image
        = XGetImage(display, table->getWindow(), at.x, at.y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const std::vector<uint32_t>& expected = decodedPicture(pictureIndex);
    bool same = true;
    for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x)
            same = (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF)
                == expected[y * cardWidth + x];
    XDestroyImage(image);
    return same;
}

bool TableTest::rectangleIs(int x, int y, int width, int height, uint32_t colour)
{
    XImage* image = XGetImage(display, table->getWindow(), x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool same = true;
    for (int row = 0; row < height && same; ++row)
        for (int column = 0; column < width && same; ++column)
            same = (static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF) == colour;
    XDestroyImage(image);
    return same;
}

// Keeps the lines that begin with the program's name, in call order. It does not wait, so a test
// expecting a sound calls waitForCalls first.
std::vector<std::string> TableTest::aplayCalls() const
{
    std::vector<std::string> found;
    for (const std::string& line : fakes->calls())
        if (line.rfind("aplay|", 0) == 0)
            found.push_back(line);
    return found;
}
