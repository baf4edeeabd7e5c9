/*
 * Opens the About dialog over a recording owner form on a live X display and checks its layout,
 * drawn pixels, closing, links and reopening. The fixture owns the owner form, the banner and the
 * dialog, and openAbout() builds and shows the dialog. A test then hands runScript() a list of
 * steps, which run one by one from a timer inside the event loop. Steps act on the dialog and
 * store what they see in locals or the fixture, and the test checks these after the loop has
 * ended. A wait for a viewable window comes first in a script, because pixels cannot be read and
 * focus cannot be set before that.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormAbout.h"
#include "images/Banners.h"
#include "images/PaletteImage.h"
#include "toolkit/Application.h"
#include "util/ProgramInfo.h"

#include <X11/keysym.h>

namespace {

// Tests share this state through the fixture, so a dialog left open or closed by a test body is
// still deleted in TearDown().
class AboutTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = new RecordingOwner(ownerLeft, ownerTop, 800, 600);
        PixelBuffer rgb = decodePaletteImage(aboutBannerWidth, aboutBannerHeight, aboutBanner);
        // Packs the first pixel's three bytes into one 24-bit value, the form pixelOf() results
        // are compared with. That pixel appears in the dialog at (15, 28): the panel at (10, 23)
        // plus the banner's (5, 5) inside it.
        bannerCorner = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        banner = MyImage::createServerImage(owner, rgb.get(), aboutBannerWidth, aboutBannerHeight);
        ASSERT_NE(banner, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, while its owner and banner still exist and before the base class
        // reads the X error count, so errors raised by its destruction fail the test. The banner
        // and the owner go after that count has been read.
        delete about;
        DialogTest::TearDown();
        MyImage::destroyServerImage(banner);
        delete owner;
    }

    // The table form's sequence on its information button.
    FormAbout* openAbout()
    {
        // Deleting null is harmless, so the first call needs no check. A test that deletes the
        // dialog itself must set the pointer to null before it calls this again.
        delete about;
        about = new FormAbout(owner);
        about->setDisplay(&testConnection());
        about->setBanner(banner, aboutBannerWidth, aboutBannerHeight);
        about->setProductLine("Velmarino 1.0.0.0");
        about->setNoticeLine(noticeLine);
        about->setAboutText(freewareText);
        about->setWebAddress(webAddress);
        about->show();
        return about;
    }

    // The owner is free again and no longer names the dialog.
    void expectOwnerReleased()
    {
        EXPECT_TRUE(owner->isEnabled());
        EXPECT_FALSE(owner->isMarkA());
        EXPECT_EQ(owner->getModalChild(), nullptr);
    }

    // Takes a function that finds the control, not the control itself, so the lookup happens when
    // the step runs and uses the dialog open at that moment. The step keeps a pointer to the
    // fixture.
    Step clickCentreOf(GUIElement* (*pick)(FormAbout*))
    {
        return act([this, pick] {
            GUIElement* control = pick(about);
            // A control's position is relative to its parent, as the banner's (5, 5) in the panel
            // shows, so it is converted before the click. For the OK button at (359, 173), sized
            // 80 x 28, the click lands on (399, 187).
            Point at
                = control->toFormCoordinates(control->getPosition().x, control->getPosition().y);
            Size size = control->getSize();
            clickAt(about, at.x + size.width / 2, at.y + size.height / 2);
        });
    }

    RecordingOwner* owner = nullptr;
    FormAbout* about = nullptr;
    ServerImage* banner = nullptr;
    uint32_t bannerCorner = 0;
};

// One expected control: a label for failure output, a function that fetches it from a dialog, and
// its place relative to its parent.
struct Placement {
    const char* name;
    GUIElement* (*pick)(FormAbout*);
    Point position;
    Size size;
};

// The controls of a 600 x 210 dialog with the 164 x 50 banner: the text
// column starts at x = 209 and is 381 wide.
const Placement placements[] = {
    { "panel", [](FormAbout* d) -> GUIElement* { return d->getBannerPanel(); }, { 10, 23 },
        { 184, 137 } },
    { "banner", [](FormAbout* d) -> GUIElement* { return d->getBannerImage(); }, { 5, 5 },
        { 164, 50 } },
    { "product", [](FormAbout* d) -> GUIElement* { return d->getProductCell(); }, { 209, 17 },
        { 381, 25 } },
    { "notice", [](FormAbout* d) -> GUIElement* { return d->getNoticeCell(); }, { 209, 38 },
        { 381, 25 } },
    { "web link", [](FormAbout* d) -> GUIElement* { return d->getWebLinkCell(); }, { 209, 68 },
        { 200, 12 } },
    { "mail link", [](FormAbout* d) -> GUIElement* { return d->getMailLinkCell(); }, { 419, 68 },
        { 150, 12 } },
    { "text", [](FormAbout* d) -> GUIElement* { return d->getAboutTextCell(); }, { 209, 95 },
        { 381, 65 } },
    { "ok", [](FormAbout* d) -> GUIElement* { return d->getOkButton(); }, { 359, 173 },
        { 80, 28 } },
};

TEST_F(AboutTest, LayoutTextsAndOwner)
{
    openAbout();
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_TRUE(owner->isMarkA());
    EXPECT_EQ(owner->getModalChild(), about);
    EXPECT_TRUE(about->isDialog());
    EXPECT_EQ(about->getTitle(), "Info...");
    EXPECT_EQ(about->getSize(), (Size { 600, 210 }));
    for (const Placement& placement : placements) {
        // Adds the row's name to a failure inside the loop, which otherwise would not tell which
        // control was wrong.
        SCOPED_TRACE(placement.name);
        GUIElement* control = placement.pick(about);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isCreated());
        EXPECT_EQ(control->getPosition(), placement.position);
        EXPECT_EQ(control->getSize(), placement.size);
    }
    EXPECT_EQ(about->getBannerImage()->getParent(), about->getBannerPanel());
    EXPECT_EQ(about->getProductCell()->getCaption(), "Velmarino 1.0.0.0");
    EXPECT_EQ(about->getNoticeCell()->getCaption(), noticeLine);
    EXPECT_EQ(about->getWebLinkCell()->getCaption(), "https://www.velmarino.test");
    EXPECT_EQ(about->getMailLinkCell()->getCaption(), "info@velmarino.test");
    EXPECT_EQ(about->getAboutTextCell()->getCaption(), freewareText);
    EXPECT_EQ(about->getOkButton()->getCaption(), "OK");

    // Bevel and banner colours expected at single pixels. A bottom right pixel is position plus
    // size minus one: the panel gives 10 + 184 - 1 = 193 and 23 + 137 - 1 = 159.
    std::vector<std::pair<const char*, uint32_t>> seen,
        wanted = {
            { "panel top left (sunken)", 0x000000 },
            { "panel bottom right", 0xFFFFFF },
            { "banner corner", bannerCorner },
            { "text cell top left", 0x000000 },
            { "text cell bottom right", 0xFFFFFF },
            { "ok top left", 0xFFFFFF },
            { "ok bottom right", 0x000000 },
        };
    bool whiteProduct = false, blueWeb = false, blueMail = false;
    // The pixels are read inside the script, after four idle ticks in which the event loop can
    // handle the paint events. Text is checked by searching the cell's whole rectangle for its
    // colour, so the test does not depend on where a font puts its strokes.
    ASSERT_TRUE(runScript(owner, { waitViewable(about), idle(4), act([&] {
                                      FormAbout* d = about;
                                      seen = { { "panel top left (sunken)", pixelOf(d, 10, 23) },
                                          { "panel bottom right", pixelOf(d, 193, 159) },
                                          { "banner corner", pixelOf(d, 15, 28) },
                                          { "text cell top left", pixelOf(d, 209, 95) },
                                          { "text cell bottom right", pixelOf(d, 589, 159) },
                                          { "ok top left", pixelOf(d, 359, 173) },
                                          { "ok bottom right", pixelOf(d, 438, 200) } };
                                      whiteProduct = hasColourIn(d, 209, 17, 381, 25, 0xFFFFFF);
                                      blueWeb = hasColourIn(d, 209, 68, 200, 12, 0x0000FF);
                                      blueMail = hasColourIn(d, 419, 68, 150, 12, 0x0000FF);
                                  }) }));
    EXPECT_EQ(seen, wanted);
    EXPECT_TRUE(whiteProduct) << "the product line is drawn in white";
    EXPECT_TRUE(blueWeb) << "the web link is drawn in blue";
    EXPECT_TRUE(blueMail) << "the mail link is drawn in blue";
}

// Adds the parameter to the common fixture, so that one test body runs once for each entry of
// closeWays.
class AboutCloseTest : public AboutTest, public ::testing::WithParamInterface<CloseWay> { };

// Escape, Return and Delete close the dialog exactly as "OK" and the window
// manager's close do: window gone, owner enabled, mark A cleared.
TEST_P(AboutCloseTest, ClosesAndReleasesTheOwner)
{
    const CloseWay& way = GetParam();
    openAbout();
    // The OK button is looked up when the step runs, though only the "Button" way clicks it.
    Step close = act([this, &way] { closeDialogBy(way, about, about->getOkButton()); });
    bool openBefore = false;
    bool closedAfter = false;
    // The open state is recorded just before closing, so a dialog that had already gone cannot
    // pass as closed by this step. The dialog object outlives its window, which is why it can
    // still be asked for its state afterwards.
    ASSERT_TRUE(runScript(owner,
        { waitViewable(about), idle(3), act([&] { openBefore = about->isCreated(); }), close,
            idle(5), act([&] { closedAfter = !about->isCreated() && about->getWindow() == 0; }) }));
    EXPECT_TRUE(openBefore);
    EXPECT_TRUE(closedAfter);
    EXPECT_TRUE(about->isClosed());
    expectOwnerReleased();
    EXPECT_TRUE(owner->results.empty()) << "the About dialog reports no result";
}

// The last argument names the instances, giving for example
// Ways/AboutCloseTest.ClosesAndReleasesTheOwner/Escape.
INSTANTIATE_TEST_SUITE_P(Ways, AboutCloseTest, ::testing::ValuesIn(closeWays), closeWayName);

// Other keys leave the dialog open.
TEST_F(AboutTest, OtherKeysLeaveItOpen)
{
    openAbout();
    bool open = false;
    // Five idle ticks, about 100 ms, follow the last key so that its events can reach the dialog
    // before the state is read. Without them the test could pass merely because nothing had been
    // handled yet.
    ASSERT_TRUE(runScript(owner,
        { waitViewable(about), idle(3), act([this] { typeText(about, "q "); }),
            act([this] { pressKey(about, XK_Tab); }), idle(5),
            act([&] { open = about->isCreated(); }) }));
    EXPECT_TRUE(open);
    EXPECT_FALSE(owner->isEnabled());
}

// Each link click starts one child with the browser's or the mail
// program's command line and leaves the dialog open; clicks on the banner,
// the product line and the text start nothing.
TEST_F(AboutTest, LinksStartOneChildEachWithTheCommandLine)
{
    FakePrograms programs({ "firefox", "thunderbird" });
    openAbout();
    auto web = [](FormAbout* d) -> GUIElement* { return d->getWebLinkCell(); };
    auto mail = [](FormAbout* d) -> GUIElement* { return d->getMailLinkCell(); };
    auto bannerImage = [](FormAbout* d) -> GUIElement* { return d->getBannerImage(); };
    auto product = [](FormAbout* d) -> GUIElement* { return d->getProductCell(); };
    auto text = [](FormAbout* d) -> GUIElement* { return d->getAboutTextCell(); };
    std::vector<std::string> afterInertClicks, afterWeb;
    bool openAfter = false;
    // Ten idle ticks after the inert clicks leave a wrongly started program time to write its
    // line.
    ASSERT_TRUE(runScript(owner,
        { waitViewable(about), idle(3), clickCentreOf(bannerImage), idle(2), clickCentreOf(product),
            idle(2), clickCentreOf(text), idle(10),
            act([&] { afterInertClicks = programs.calls(); }), clickCentreOf(web),
            [&] {
                afterWeb = programs.calls();
                return !afterWeb.empty();
            },
            clickCentreOf(mail), idle(5), act([&] { openAfter = about->isCreated(); }) }));
    EXPECT_TRUE(afterInertClicks.empty());
    EXPECT_EQ(afterWeb, (std::vector<std::string> { "firefox|https://www.velmarino.test" }));
    // The mail program may still be starting when the loop ends, so this waits for its line. Exact
    // equality also rejects a further call.
    EXPECT_EQ(programs.waitForCalls(2),
        (std::vector<std::string> {
            "firefox|https://www.velmarino.test", "thunderbird|-compose|to=info@velmarino.test" }));
    EXPECT_TRUE(openAfter);
}

// A dialog opened again after closing is built afresh.
TEST_F(AboutTest, ReopeningBuildsFreshControls)
{
    openAbout();
    // The id is kept because the dialog is deleted before the second one exists. Comparing
    // addresses would prove nothing, as the allocator may reuse the memory.
    int32_t firstOkId = about->getOkButton()->getId();
    ASSERT_TRUE(runScript(owner,
        { waitViewable(about), idle(2), act([this] { pressKey(about, XK_Escape); }), idle(3) }));
    expectOwnerReleased();
    delete about;
    // openAbout() deletes whatever this points to, so leaving the old address here would delete
    // the dialog twice.
    about = nullptr;
    delete owner;
    // The second round starts with a new owner, so its disabled state and modal child can only
    // come from the second opening.
    owner = new RecordingOwner(ownerLeft, ownerTop, 800, 600);
    openAbout();
    EXPECT_GT(about->getOkButton()->getId(), firstOkId);
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_EQ(owner->getModalChild(), about);
}

} // namespace

namespace {

// The rightmost column of the cell's row band that shows the link blue, -1
// when none does; window coordinates.
int lastInkColumn(FormAbout* dialog, CellControl* cell, int toX)
{
    Point at = cell->getPosition();
    int last = -1;
    // Scans on to the end instead of stopping at the first empty column, because the gaps between
    // letters hold no blue. The column toX itself is not examined.
    for (int x = at.x; x < toX; ++x)
        if (hasColourIn(dialog, x, at.y, 1, cell->getSize().height, 0x0000FF))
            last = x;
    return last;
}

} // namespace

// Each link shows whole in its cell: drawn again in a cell wide enough for
// any address, the text ends in the same column, inside the cell.
TEST_F(AboutTest, BothLinksShowWholeInTheirCells)
{
    openAbout();
    // Column measurements for one link. cellRight is the first column past the cell, 209 + 200 =
    // 409 for the web link, and -1 in the others means that no blue was found.
    struct Measure {
        const char* name;
        CellControl* cell;
        CellControl* other;
        int cellRight = 0;
        int inCell = -1;
        int widened = -1;
    };
    std::vector<Measure> measures;
    ASSERT_TRUE(runScript(owner,
        { waitViewable(about), idle(3), act([&] {
             measures = { { "web", about->getWebLinkCell(), about->getMailLinkCell() },
                 { "mail", about->getMailLinkCell(), about->getWebLinkCell() } };
             // Both cells are measured in their normal layout before the second loop changes any
             // size.
             for (Measure& m : measures) {
                 m.cellRight = m.cell->getPosition().x + m.cell->getSize().width;
                 m.inCell = lastInkColumn(about, m.cell, m.cellRight);
             }
             for (Measure& m : measures) {
                 Size size = m.cell->getSize();
                 // The widened web cell reaches from 209 to 600 and so covers the mail link at
                 // 419, whose blue letters would otherwise be taken for the end of the web
                 // address.
                 m.other->hide();
                 m.cell->setSize(about->getSize().width - m.cell->getPosition().x, size.height);
                 // The event loop does not run within a step, so the cell is painted directly
                 // before its pixels are read.
                 m.cell->paint();
                 m.widened = lastInkColumn(about, m.cell, about->getSize().width);
                 // Size and visibility are put back, so the next link is measured from the
                 // original layout.
                 m.cell->setSize(size.width, size.height);
                 m.other->show();
                 about->paint();
             }
         }) }));
    for (const Measure& m : measures) {
        SCOPED_TRACE(m.name);
        // Rejects -1 first; with nothing drawn, both measurements would be -1 and the comparison
        // below would hold.
        ASSERT_GT(m.inCell, 0) << "the link is drawn";
        EXPECT_EQ(m.widened, m.inCell) << "no letter is cut off";
        // Demands a free column at the edge: for the web cell the last column is 408, so the ink
        // may reach 407 at most.
        EXPECT_LT(m.inCell, m.cellRight - 1);
    }
}
