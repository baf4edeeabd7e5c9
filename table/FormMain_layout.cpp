// The table's controls, its pictures and the layout of the card places.
#include "FormMain.h"
#include "NetworkTable.h"

#include "TablePlacement.h"
#include "controls/ButtonCustom.h"
#include "controls/ControlBuilder.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "rules/SeatName.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/Timer.h"
#include "util/DiagnosticLog.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

constexpr int64_t white = 0xFFFFFF;
constexpr int64_t black = 0x000000;
constexpr int64_t buttonCream = 0xFFFDE5;
constexpr int fanStep = 5;
constexpr int handGap = 2;
// The human's hand: its first card's left edge, and the gap below the cards.
constexpr int handLeft = 20;
constexpr int handBottomGap = 30;
// The top of the column of buttons (START first).
constexpr int buttonsTop = 150;

} // namespace

// A table as large as the screen at its start (the scale was lowered until
// it fit) begins at the screen's top left corner. On a screen smaller than
// the table even then, the window is placed so that the human's hand and the
// buttons (START, INFO, EXIT, OPTIONS) are on the screen, and the log says
// why part of the table is off it.
void FormMain::placeOnScreen(const DisplayConnection* connection)
{
    if (!connection)
        return;
    const Size screen { toLogical(connection->getScreenWidth()),
        toLogical(connection->getScreenHeight()) };
    const Size table = getSize();
    if (!screenSmallerThanTable(screen, table)) {
        if (asLargeAsScreen(connection)) {
            setPosition(0, 0);
            requirePosition();
        }
        return;
    }
    const TableArea needed { handLeft, buttonsTop,
        handLeft + handSize * (cardWidth + handGap) - handGap, table.height - handBottomGap };
    const Point at = tablePlacement(screen, table, needed);
    setPosition(at.x, at.y);
    requirePosition();
    writeLog("The screen (" + intToString(screen.width) + " x " + intToString(screen.height)
        + ") is smaller than the table (" + intToString(table.width) + " x "
        + intToString(table.height) + "): the window is placed at (" + intToString(at.x) + ", "
        + intToString(at.y) + ") so that the hand and the buttons are on the screen.");
}

bool FormMain::asLargeAsScreen(const DisplayConnection* connection)
{
    return toDevice(getWidth()) >= connection->getScreenWidth() - 2
        || toDevice(getHeight()) >= connection->getScreenHeight() - 2;
}

// A table as large as the screen at its start asks to be maximised: the
// window manager then fits the window with its frame into the screen, and
// the table takes the size that fits there.
void FormMain::fillScreenWhenAsLarge(const DisplayConnection* connection)
{
    if (connection && asLargeAsScreen(connection))
        resizeWindowTo(toDevice(getWidth()), toDevice(getHeight()));
}

void FormMain::restoreWindowSize()
{
    const WindowSize kept = tableOptions.choices().windowSize;
    if (kept.width <= 0 || kept.height <= 0)
        return;
    startWindowSize = { kept.width, kept.height };
    resizeWindowTo(kept.width, kept.height);
}

void FormMain::keepWindowSize()
{
    const Size now = getWindowDeviceSize();
    if (now.width <= 0 || now.height <= 0
        || (now.width == startWindowSize.width && now.height == startWindowSize.height))
        return;
    GameOptions before = tableOptions.choices();
    tableOptions.choices().windowSize = { now.width, now.height };
    tableOptions.choices().saveChanges(before);
}

void FormMain::buildControls()
{
    Size extent = getExtent();
    const int cx = extent.width / 2 + 164;
    const int vx = extent.width / 2 + 254;
    const int ry = (extent.height - 14) / 2;

    bannerView = new MyImage(this, static_cast<ServerImage*>(nullptr));
    bannerView->setSize(titleBannerWidth, titleBannerHeight);
    bannerView->moveTo(extent.width - titleBannerWidth, 25);
    bannerView->create();

    buildTotals(cx, vx, ry);

    statusCell = addCell(this)
                     .size(extent.width, 28)
                     .at(20, extent.height - 168)
                     .back(getBackColor())
                     .textColour(white)
                     .created();

    for (MyImage*& view : cardViews) {
        view = new MyImage(this, static_cast<ServerImage*>(nullptr));
        view->setOnMouseDown(pressForwarder);
        view->setSize(cardWidth, cardHeight);
    }

    buildButtons(cx);
    tableOptions.buildButton(*this, cx, clickForwarder);
    buildHandPanel(extent.width);
    // "Match" stands in the band between the OPTIONS button and the first
    // total.
    ButtonCustom* optionsButton = tableOptions.getButton();
    const int bandTop = optionsButton->getPosition().y + optionsButton->getHeight();
    trickOutcome.buildColumnLabels(
        *handPanel, 10, 5, *this, vx, totalCells[0]->getWidth(), ry, ry - bandTop);

    view.attach({ cardViews, statusCell, handPanel, handScoreCells, totalCells });
    handPanel->hide();
    resetTable();
    stepTimer = new Timer(this, stepTimerMilliseconds);
    stepTimer->setTickHandler(tickForwarder);
}

void FormMain::buildTotals(int cx, int vx, int ry)
{
    for (int i = 0; i < seatCount; ++i) {
        totalLabels[i] = addCell(this, seatName(i + 1) + ":")
                             .size(90, 18)
                             .at(cx, ry + 19 * i)
                             .back(getBackColor())
                             .textColour(white)
                             .align(0)
                             .created();
        totalCells[i] = addCell(this, "0").size(50, 18).at(vx, ry + 19 * i).sunken().created();
    }
}

void FormMain::buildButtons(int cx)
{
    startButton = addButton(this, _("START"))
                      .size(100, 28)
                      .at(cx, buttonsTop)
                      .onClick(clickForwarder)
                      .textColour(white)
                      .back(0xFF0000)
                      .markB()
                      .created();
    infoButton = addButton(this, _("INFO"))
                     .size(100, 28)
                     .at(cx, 183)
                     .onClick(clickForwarder)
                     .textColour(black)
                     .back(buttonCream)
                     .created();
    exitButton = addButton(this, _("EXIT"))
                     .size(100, 28)
                     .at(cx, 216)
                     .onClick(clickForwarder)
                     .textColour(black)
                     .back(buttonCream)
                     .created();

    static const int positions[seatCount - 1][2] = { { 20, 140 }, { 175, 60 }, { 475, 180 } };
    for (int i = 0; i < seatCount - 1; ++i) {
        seatLabels[i] = addCell(this, seatName(i + 1))
                            .size(50, 18)
                            .at(positions[i][0], positions[i][1])
                            .back(0xFFFF00)
                            .textColour(0xFF0000)
                            .created();
    }
    trickOutcome.build(*this, seatLabels, cx, handLeft, getExtent().height - 21);
}

void FormMain::buildHandPanel(int tableWidth)
{
    handPanel = new PanelChildren(this);
    handPanel->setSize(300, 160);
    handPanel->moveTo((tableWidth - 300) / 2, 256);
    handPanel->setBackColor(white);
    handPanel->setCaptionColor(black);
    handPanel->setFlatBorder(true);
    handPanel->create();

    scoreTitleCell = addCell(handPanel, _("Score"))
                         .size(298, 18)
                         .at(1, 5)
                         .back(black)
                         .textColour(white)
                         .align(2)
                         .created();

    for (int i = 0; i < seatCount; ++i) {
        handScoreCells[i] = addCell(handPanel, i == 3 ? "title" : "")
                                .size(200, 18)
                                .at(10, 33 + 19 * i)
                                .align(0)
                                .back(handPanel->getBackColor())
                                .textColour(black)
                                .created();
    }

    // Right of the longest hand score ("Giocatore: 33"), to the panel's
    // right edge, so that "(carte 4, ultima presa 2)" fits.
    trickOutcome.buildBreakdown(*handPanel, 108, 33, 19);

    continueButton = addButton(handPanel, _("Continue"))
                         .size(100, 28)
                         .at(190, 125)
                         .back(buttonCream)
                         .onClick(clickForwarder)
                         .created();
}

void FormMain::paint()
{
    if (isCreated() && !bannerPicture)
        preparePictures();
    limitCoveredCards();
    Form::paint();
    for (MyImage* view : cardViews)
        view->paintWhole();
    paintAids();
}

namespace {

// True when the element is painted by the form's repaint.
bool paintedByRepaint(MyImage* view)
{
    return view->isAutoRepaint() && view->isCreated();
}

} // namespace

// In a fanned hand each card lies under the next one, which the repaint
// paints after it (children repaint in construction order) and which, as an
// unframed picture, hides every pixel under it. Each card therefore copies
// only the strip that the next card leaves showing; the pixels on the screen
// are those of painting every card whole.
void FormMain::limitCoveredCards()
{
    for (int first = 0; first < handSize * seatCount; first += handSize) {
        for (int i = first; i + 1 < first + handSize; ++i) {
            MyImage* view = cardViews[i];
            MyImage* next = cardViews[i + 1];
            if (!paintedByRepaint(view) || !paintedByRepaint(next) || !next->getImage()
                || next->hasBorder())
                continue;
            Point at = view->getPosition();
            Size size = view->getExtent();
            Point over = next->getPosition();
            Size overSize = next->getExtent();
            bool coversRows = over.y <= at.y && over.y + overSize.height >= at.y + size.height;
            bool coversColumns = over.x <= at.x && over.x + overSize.width >= at.x + size.width;
            bool coversRight = over.x > at.x && over.x < at.x + size.width
                && over.x + overSize.width >= at.x + size.width;
            bool coversBottom = over.y > at.y && over.y < at.y + size.height
                && over.y + overSize.height >= at.y + size.height;
            if (coversRows && coversRight)
                view->paintOnlyPart(0, 0, over.x - at.x, size.height);
            else if (coversColumns && coversBottom)
                view->paintOnlyPart(0, 0, size.width, over.y - at.y);
        }
    }
}

OwnedServerImage FormMain::serverPicture(const unsigned char* paletteData, int width, int height)
{
    OwnedServerImage picture(MyImage::serverImageFromPalette(this, paletteData, width, height));
    // Only ever painted plainly: the pixels live in the server alone.
    keepOnServerOnly(this, picture.get());
    return picture;
}

// Every picture made so far is made again at the new scale, in place, so
// the card places, the last-trick look and the About box keep showing it.
void FormMain::scaleChanged()
{
    cardMoves.finish();
    auto remake = [this](OwnedServerImage& picture, const unsigned char* data, int width,
                      int height) {
        if (picture)
            replaceServerImage(picture.get(), serverPicture(data, width, height).release());
    };
    remake(bannerPicture, titleBanner, titleBannerWidth, titleBannerHeight);
    remake(aboutBannerPicture, aboutBanner, aboutBannerWidth, aboutBannerHeight);
    for (int i = 0; i < static_cast<int>(cardPictures.size()); ++i)
        remake(cardPictures[i], cardImages[i], cardWidth, cardHeight);
}

// The first paint makes only what the first screen shows, the banner and the
// card back; the faces follow when they are first dealt or played
// (pictureForId) and the About banner when the About box first opens. Then
// every card place shows the back, the table is laid out and the step timer
// starts.
void FormMain::preparePictures()
{
    bannerPicture = serverPicture(titleBanner, titleBannerWidth, titleBannerHeight);
    bannerView->setImage(bannerPicture.get());
    bannerView->create();
    cardPictures[0] = serverPicture(cardImages[0], cardWidth, cardHeight);
    // resetTable gives every card place the back and shows the hand places,
    // so the places are not given their picture one by one before it. The
    // window was cleared to the table's green when it was mapped and nothing
    // is drawn on it yet, so the reset need not erase the places before it
    // shows them, and the repaint that follows need not copy again the backs
    // the reset has just shown: the screen goes through the same pictures
    // with fewer pixels drawn.
    resetTable(true);
    for (MyImage* view : cardViews)
        if (view->isCreated())
            view->paintNothing();
    stepTimer->start();
    if (network)
        network->tablePainted();
}

void FormMain::layOutHand(
    int firstPlace, int step, bool downward, int originX, int originY, bool erasePlaces)
{
    for (int i = 0; i < handSize; ++i) {
        MyImage* view = cardViews[firstPlace + i];
        if (erasePlaces)
            view->hide();
        else
            view->hideWithoutErasing();
        if (downward)
            view->moveTo(originX, originY + step * i);
        else
            view->moveTo(originX + step * i, originY);
        view->setImage(pictureForId(cardBackPicture));
        view->valueText = "";
        view->show();
    }
}

void FormMain::resetTable(bool onClearedWindow)
{
    game.resetTable();
    view.showTotals(game);
    handPanel->hide();
    const int height = getExtent().height;
    const bool erase = !onClearedWindow;
    layOutHand(firstSlotOf(1), fanStep, true, 20, 160, erase);
    layOutHand(firstSlotOf(2), fanStep, false, 180, 80, erase);
    layOutHand(firstSlotOf(3), fanStep, true, 400, 160, erase);
    layOutHand(firstSlotOf(humanSeat), cardWidth + handGap, false, handLeft,
        height - cardHeight - handBottomGap, erase);
    // The row stands in slot order again; the view's order follows it.
    view.arrangeRow(game);

    const int trickX[seatCount]
        = { cardWidth + 45, 2 * cardWidth + 50, 4 * cardWidth + 60, 3 * cardWidth + 55 };
    const int trickY[seatCount] = { 225, 220, 225, 230 };
    for (int seat = 0; seat < seatCount; ++seat) {
        MyImage* view = cardViews[firstTrickPlace + seat];
        view->moveTo(trickX[seat], trickY[seat]);
        view->setImage(pictureForId(cardBackPicture));
        view->valueText = "";
        view->hide();
    }
    statusCell->setCaption(idleHelpText());
}

std::string FormMain::idleHelpText()
{
    return _("Press START to deal - F1 shows the rules");
}
