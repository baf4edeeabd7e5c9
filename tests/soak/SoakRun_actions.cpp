// The steps of the soak run: what a player does on the table. Places are
// those of the table's layout: the human's ten cards in a row at y 469, the
// buttons in a column at x 564, the hand panel in the middle.
#include "SoakRun.h"

#include <X11/keysym.h>

namespace {

constexpr uint32_t tableGreen = 0x077F00;
constexpr int handLeft = 20, handStep = 65, handTop = 469, cardWidth = 63, cardHeight = 101;
constexpr int buttonsLeft = 564, buttonsRight = 664, buttonsTop = 150, buttonsBottom = 244;
constexpr int startX = 614, startY = 164, infoX = 614, infoY = 197, exitX = 614, exitY = 230;
constexpr int continueX = 490, continueY = 395;
// The message box's NO at its left and YES at its right, both 28 high.
constexpr int noX = 65, yesX = 185, answerY = 124;
// A table that shows no face-up card for this long has no hand running.
constexpr int idleMs = 8000;

} // namespace

bool SoakRun::chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

int SoakRun::pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// What the last grab shows: which of the human's cards are face up, whether
// the hand panel (white with its black title bar) is up.
void SoakRun::readTable()
{
    allBacks = true;
    bool anyFace = false;
    for (int i = 0; i < 10; ++i) {
        int left = handLeft + handStep * i;
        bool empty = driver.pixel(left + cardWidth / 2, handTop + cardHeight / 2) == tableGreen;
        bool back = !empty && driver.regionHash(left, handTop, cardWidth, cardHeight) == backHash;
        faceUp[i] = !empty && !back;
        allBacks = allBacks && back;
        anyFace = anyFace || faceUp[i];
    }
    bool panel = driver.pixel(255, 300) == 0xFFFFFF && driver.pixel(300, 270) == 0x000000;
    if (panel && !panelShown)
        ++figures.handsScored;
    panelShown = panel;
    if (anyFace || panel)
        noFacesSinceMs = 0;
    else if (!noFacesSinceMs)
        noFacesSinceMs = nowMs();
}

bool SoakRun::clickOnTable(int x, int y)
{
    driver.click(table, x, y);
    ++figures.clicks;
    sleepMs(100 + pick(300));
    return true;
}

// The opening goes through every kind of step once, so that even a short
// run covers them all.
bool SoakRun::openingSteps()
{
    return clickStart() && checkStep("START") && clickCard() && checkStep("card") && infoAndEscape()
        && checkStep("INFO and Escape") && exitAndNo() && checkStep("EXIT and NO") && closeAndNo()
        && checkStep("close and NO") && clickStart() && checkStep("CANCEL") && clickStart()
        && checkStep("START");
}

bool SoakRun::randomStep()
{
    bool idle = allBacks || (noFacesSinceMs && nowMs() - noFacesSinceMs > idleMs);
    if (panelShown)
        return clickContinue() && checkStep("Continue");
    if (idle && !panelShown)
        return clickStart() && checkStep("START");
    double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if (roll < 0.80)
        return clickCard() && checkStep("card");
    if (roll < 0.86)
        return clickAnywhere() && checkStep("click on the table");
    if (roll < 0.89)
        return infoAndEscape() && checkStep("INFO and Escape");
    if (roll < 0.92)
        return exitAndNo() && checkStep("EXIT and NO");
    if (roll < 0.95)
        return closeAndNo() && checkStep("close and NO");
    if (roll < 0.954)
        return clickStart() && checkStep("CANCEL");
    sleepMs(300);
    return checkStep("wait");
}

// Mostly a face-up card (the rules refuse those not allowed now, with a
// beep); sometimes any place of the row, empty ones included.
bool SoakRun::clickCard()
{
    int faces[10], count = 0;
    for (int i = 0; i < 10; ++i)
        if (faceUp[i])
            faces[count++] = i;
    int place = count && !chance(0.1) ? faces[pick(count)] : pick(10);
    return clickOnTable(handLeft + handStep * place + cardWidth / 2, handTop + cardHeight / 2);
}

// A click anywhere on the table but on the button column, whose buttons have
// steps of their own.
bool SoakRun::clickAnywhere()
{
    int x = 0, y = 0;
    do {
        x = pick(800);
        y = pick(600);
    } while (x >= buttonsLeft - 4 && x <= buttonsRight + 4 && y >= buttonsTop - 4
        && y <= buttonsBottom + 4);
    return clickOnTable(x, y);
}

bool SoakRun::clickStart()
{
    if (allBacks || noFacesSinceMs)
        ++figures.matchesStarted;
    noFacesSinceMs = 0;
    allBacks = false;
    clickOnTable(startX, startY);
    sleepMs(400);
    return true;
}

bool SoakRun::clickContinue()
{
    sleepMs(200 + pick(1500));
    panelShown = false;
    return clickOnTable(continueX, continueY);
}

bool SoakRun::infoAndEscape()
{
    lastStep = "INFO and Escape";
    clickOnTable(infoX, infoY);
    Window about = driver.waitForWindow("Info...", true, 5000);
    if (!about)
        return fail("INFO opened no About dialog within 5 s");
    sleepMs(100);
    driver.pressKey(about, XK_Escape);
    ++figures.keys;
    if (driver.waitForWindow("Info...", false, 5000))
        return fail("Escape did not close the About dialog within 5 s");
    ++figures.dialogsAnswered;
    return true;
}

bool SoakRun::exitAndNo()
{
    lastStep = "EXIT and NO";
    clickOnTable(exitX, exitY);
    return answerExitBox(false);
}

bool SoakRun::closeAndNo()
{
    lastStep = "close and NO";
    driver.closeByWindowManager(table);
    return answerExitBox(false);
}

bool SoakRun::answerExitBox(bool yes)
{
    Window box = driver.waitForWindow("Exit", true, 5000);
    if (!box)
        return fail("no exit confirmation within 5 s");
    sleepMs(100);
    driver.click(box, yes ? yesX : noX, answerY);
    ++figures.clicks;
    if (!yes && driver.waitForWindow("Exit", false, 5000))
        return fail("NO did not close the exit confirmation within 5 s");
    ++figures.dialogsAnswered;
    sleepMs(100);
    return true;
}
