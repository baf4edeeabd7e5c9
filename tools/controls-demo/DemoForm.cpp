/*
 * Builds the demo window and its late parts. The constructor only sets up the form and its
 * handlers; the load handler then makes the controls, and the first paint after that adds the card
 * frame. Controls passed to keep are owned by the form and deleted in its destructor.
 */
#include "DemoForm.h"

#include "controls/ProgressBar.h"
#include "images/CardImages.h"
#include "controls/ImageFrame.h"
#include "controls/MyImage.h"
#include "images/PaletteImage.h"
#include "toolkit/EventLoop.h"

#include <cstring>
#include <vector>

namespace {

void buildDemo(GUIElement* element, uint64_t)
{
    static_cast<DemoForm*>(element)->buildControls();
}

// The loop hands the window manager's close request of its own form only to
// queryClose; the demo ends there.
bool endDemo(GUIElement*)
{
    stopRequested = true;
    return false;
}

const int sheetCards = 4;

} // namespace

DemoForm::DemoForm(DisplayConnection* connection)
    : Form(nullptr)
{
    setDisplay(connection);
    setTitle("Velmarino controls");
    setPosition(0, 0);
    setSize(formWidth, formHeight);
    setBackColor(0xC8C8C8);
    setOnQueryClose(endDemo);
    setOnLoad(buildDemo);
}

DemoForm::~DemoForm()
{
    // Newest first, so controls inside the panel go before the panel, and the card frame goes
    // before the sheet image it was given.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        delete *it;
    MyImage::destroyServerImage(sheet);
}

void DemoForm::paint()
{
    // Runs once: sheetFrame is set afterwards, and an empty list means the load handler has not
    // made the controls yet.
    if (!sheetFrame && !controls.empty())
        buildSheetFrame();
    Form::paint();
}

// Cards 1 to 4 side by side in one server image: the sheet of four frames.
void DemoForm::buildSheetFrame()
{
    int rowBytes = cardWidth * 3;
    std::vector<unsigned char> rgb(static_cast<size_t>(sheetCards * rowBytes * cardHeight));
    for (int card = 0; card < sheetCards; ++card) {
        PixelBuffer face = decodePaletteImage(cardWidth, cardHeight, cardImages[card + 1]);
        // Each sheet row holds one row of every card, so card 2 at y = 1 starts at (1 * 4 + 2) *
        // rowBytes.
        for (int y = 0; y < cardHeight; ++y)
            std::memcpy(&rgb[static_cast<size_t>((y * sheetCards + card) * rowBytes)],
                face.get() + y * rowBytes, static_cast<size_t>(rowBytes));
    }
    sheet = MyImage::createServerImage(this, rgb.data(), sheetCards * cardWidth, cardHeight);
    sheetFrame = keep(new ImageFrame(this, sheet, 1, 0));
    sheetFrame->setPosition(450, 330);
    sheetFrame->setSize(cardWidth, cardHeight);
    sheetFrame->show();
}

void DemoForm::nextFrame()
{
    // The modulo wraps the column: 3 is followed by 0.
    if (sheetFrame)
        sheetFrame->setFrame((sheetFrame->getFrame().x + 1) % sheetCards, 0);
    if (glyphFrame)
        glyphFrame->setFrame((glyphFrame->getFrame().x + 1) % 4, 0, true);
}

void DemoForm::showProgress(int percent)
{
    if (progress)
        progress->setProgress(percent);
}
