// The table's controls, its pictures and the layout of the card places.
#include "FormMain.h"
#include "NetworkTable.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "toolkit/Timer.h"
#include "util/Translation.h"

namespace {

constexpr int64_t white = 0xFFFFFF;
constexpr int64_t black = 0x000000;
constexpr int64_t buttonCream = 0xFFFDE5;
constexpr int fanStep = 5;
constexpr int handGap = 2;

CellControl* makeCell(
    GUIElement* parent, const std::string& caption, int width, int height, int x, int y)
{
    CellControl* cell = new CellControl(parent);
    cell->setSize(width, height);
    cell->moveTo(x, y);
    cell->setCaption(caption);
    return cell;
}

ButtonCustom* makeButton(
    GUIElement* parent, const std::string& caption, int x, int y, int64_t fore, int64_t back)
{
    ButtonCustom* button = new ButtonCustom(parent, caption);
    button->setSize(100, 28);
    button->moveTo(x, y);
    button->setOnClick(FormMain::clickForwarder);
    button->setForeColor(fore);
    button->setBackColor(back);
    return button;
}

} // namespace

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

    statusCell = makeCell(this, "", extent.width, 28, 20, extent.height - 168);
    statusCell->setBackColor(getBackColor());
    statusCell->setTextColor(white);
    statusCell->create();

    for (MyImage*& view : cardViews) {
        view = new MyImage(this, static_cast<ServerImage*>(nullptr));
        view->setOnMouseDown(pressForwarder);
        view->setSize(cardWidth, cardHeight);
    }

    buildButtons(cx);
    buildOptionsButton(cx);
    buildHandPanel(extent.width);

    handPanel->hide();
    resetTable();
    stepTimer = new Timer(this, stepTimerMilliseconds);
    stepTimer->setTickHandler(tickForwarder);
}

void FormMain::buildTotals(int cx, int vx, int ry)
{
    static const char* const labels[seatCount]
        = { N_("PC 1:"), N_("PC 2:"), N_("PC 3:"), N_("Player:") };
    for (int i = 0; i < seatCount; ++i) {
        totalLabels[i] = makeCell(this, _(labels[i]), 90, 18, cx, ry + 19 * i);
        totalLabels[i]->setBackColor(getBackColor());
        totalLabels[i]->setTextColor(white);
        totalLabels[i]->setTextAlign(0);
        totalLabels[i]->create();
        totalCells[i] = makeCell(this, "0", 50, 18, vx, ry + 19 * i);
        totalCells[i]->setSunkenBorder(true);
        totalCells[i]->create();
    }
}

void FormMain::buildButtons(int cx)
{
    startButton = makeButton(this, _("START"), cx, 150, white, 0xFF0000);
    startButton->setMarkB(true);
    startButton->create();
    infoButton = makeButton(this, _("INFO"), cx, 183, black, buttonCream);
    infoButton->create();
    exitButton = makeButton(this, _("EXIT"), cx, 216, black, buttonCream);
    exitButton->create();

    static const char* const names[3] = { N_("PC 1"), N_("PC 2"), N_("PC 3") };
    static const int positions[3][2] = { { 20, 140 }, { 175, 60 }, { 475, 180 } };
    for (int i = 0; i < 3; ++i) {
        seatLabels[i] = makeCell(this, _(names[i]), 50, 18, positions[i][0], positions[i][1]);
        seatLabels[i]->setBackColor(0xFFFF00);
        seatLabels[i]->setTextColor(0xFF0000);
        seatLabels[i]->create();
    }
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

    scoreTitleCell = makeCell(handPanel, _("Score"), 298, 18, 1, 5);
    scoreTitleCell->setBackColor(black);
    scoreTitleCell->setTextColor(white);
    scoreTitleCell->setTextAlign(2);
    scoreTitleCell->create();

    for (int i = 0; i < seatCount; ++i) {
        handScoreCells[i] = makeCell(handPanel, i == 3 ? "title" : "", 200, 18, 10, 33 + 19 * i);
        handScoreCells[i]->setTextAlign(0);
        handScoreCells[i]->setBackColor(handPanel->getBackColor());
        handScoreCells[i]->setTextColor(black);
        handScoreCells[i]->create();
    }

    continueButton = new ButtonCustom(handPanel, _("Continue"));
    continueButton->setSize(100, 28);
    continueButton->moveTo(190, 125);
    continueButton->setBackColor(buttonCream);
    continueButton->setOnClick(clickForwarder);
    continueButton->create();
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
    showTotals();
    handPanel->hide();
    const int height = getExtent().height;
    const bool erase = !onClearedWindow;
    layOutHand(firstSlotOf(1), fanStep, true, 20, 160, erase);
    layOutHand(firstSlotOf(2), fanStep, false, 180, 80, erase);
    layOutHand(firstSlotOf(3), fanStep, true, 400, 160, erase);
    layOutHand(firstSlotOf(humanSeat), cardWidth + handGap, false, 20, height - cardHeight - 30,
        erase);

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
    statusCell->setCaption("");
}
