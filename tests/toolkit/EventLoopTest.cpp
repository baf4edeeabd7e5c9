/*
 * Runs the event loop against real X windows and checks which element hears of each event, and in
 * what order. A typical test creates a watched form, places children on it, queues X events with
 * the send helpers and lets runLoop dispatch them; the entries it returns are compared with the
 * full expected list. The loop's end destroys the windows and closes the form, hence the closing
 * "form.close" entry. Focus, key state, message box and display scale are globals shared by the
 * tests, so tests that change the scale restore it.
 */
#include "LoopFixture.h"

#include "toolkit/Application.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/EventLoop.h"

#include <X11/keysym.h>

#include <memory>

using Strings = std::vector<std::string>;

namespace {

// The loop form with its recording handlers, created (window mapped).
std::unique_ptr<LoopForm> makeForm(const std::string& name = "form", bool dialog = false)
{
    // The caller owns the form. Children are locals declared after it, so they are destroyed
    // before the parent they point to.
    auto form = std::make_unique<LoopForm>(dialog);
    watch(form.get(), name);
    form->create();
    return form;
}

} // namespace

TEST_F(LoopTest, ButtonOneMovesTheFocusAndReachesChildThenForm)
{
    auto form = makeForm();
    // A spot at (10, 10) is hit by a click at (15, 15), since mouse positions are given in the
    // form's coordinates.
    Spot a(form.get(), "a", 10, 10);
    Spot b(form.get(), "b", 50, 10);
    sendClick(form.get(), 15, 15); // a gets the focus
    sendButton(form.get(), ButtonPress, 1, 55, 15); // over to b
    // Let go outside b, so b loses the focus and gets no mouseUp; the form still hears the
    // release.
    sendButton(form.get(), ButtonRelease, 1, 200, 200); // dragged off b
    sendButton(form.get(), ButtonPress, 1, 15, 15); // a again
    // A press on the background takes the focus from a, which leaves the release after it with the
    // form alone.
    sendButton(form.get(), ButtonPress, 1, 200, 200); // background
    sendButton(form.get(), ButtonRelease, 1, 200, 200); // no focus left
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "a.gotFocus", "a.mouseDown(15,15)", "form.mouseDown(15,15)", "a.mouseUp(15,15)",
            "form.mouseUp(15,15)", "a.lostFocus", "b.gotFocus", "b.mouseDown(55,15)",
            "form.mouseDown(55,15)", "b.lostFocus", "form.mouseUp(200,200)", "a.gotFocus",
            "a.mouseDown(15,15)", "form.mouseDown(15,15)", "a.lostFocus", "form.mouseDown(200,200)",
            "form.mouseUp(200,200)", "form.close" }));
}

TEST_F(LoopTest, PanelChildrenAreHitInFormCoordinatesAndThePanelNever)
{
    auto form = makeForm();
    Spot panel(form.get(), "panel", 100, 100, 80, 80, "panel");
    // The position is relative to the panel: 100 + 10 puts inner at (110, 110) on the form, so
    // (115, 115) hits it. The handlers receive form coordinates too.
    Spot inner(&panel, "inner", 10, 10);
    sendClick(form.get(), 115, 115);
    // The panel spans 100 to 180 and is under the pointer, yet it gets neither focus nor mouse
    // calls; the click counts as background and inner loses the focus.
    sendClick(form.get(), 170, 170); // inside the panel, beside its child
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "inner.gotFocus", "inner.mouseDown(115,115)", "form.mouseDown(115,115)",
            // inner's parent is the panel, not the form: the
            // release goes through the hit test again
            "inner.mouseUp(115,115)", "form.mouseUp(115,115)", "inner.lostFocus",
            "form.mouseDown(170,170)", "form.mouseUp(170,170)", "form.close" }));
}

TEST_F(LoopTest, OtherButtonsReachOnlyTheForm)
{
    auto form = makeForm();
    // Lies under every click, yet must get neither the focus nor a call.
    Spot a(form.get(), "a", 10, 10);
    for (unsigned button : { 2u, 3u, 4u, 5u, 6u }) {
        sendButton(form.get(), ButtonPress, button, 15, 15);
        sendButton(form.get(), ButtonRelease, button, 15, 15);
    }
    Strings expected;
    // Five buttons are sent but only three press and release pairs are expected: two of the
    // buttons reach nobody.
    for (int i = 0; i < 3; ++i) {
        expected.push_back("form.auxButtonDown(15,15)");
        expected.push_back("form.auxButtonUp(15,15)");
    }
    expected.push_back("form.close");
    EXPECT_EQ(runLoop(form.get()), expected);
}

TEST_F(LoopTest, KeysReachTheFocusedChildThenTheFormAndSetKeyState)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    // Replaces the recording handler. This one prints the keysym in decimal, so the form shows 97
    // where the child shows hexadecimal 61, and adds the state of 'a' at that moment.
    form->setOnKeyDown([](GUIElement* e, Keysym k) {
        record(e, "keyDown(" + std::to_string(k) + ") state " + std::to_string(keyState['a']));
    });
    sendClick(form.get(), 15, 15);
    sendKeyStroke(form.get(), XK_a);
    // Such keys give keyDown and keyUp but no keyPress. By then 'a' is released, so its state
    // reads 0.
    sendKeyStroke(form.get(), XK_Shift_L); // keys without a character
    sendKeyStroke(form.get(), XK_Left);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "a.gotFocus", "a.mouseDown(15,15)", "form.mouseDown(15,15)", "a.mouseUp(15,15)",
            "form.mouseUp(15,15)", "a.keyDown(61)", "form.keyDown(97) state 1", "a.keyPress(97)",
            "a.keyUp(61)", "form.keyPress(97)", "form.keyUp(61)", "a.keyDown(ffe1)",
            "form.keyDown(65505) state 0", "a.keyUp(ffe1)", "form.keyUp(ffe1)", "a.keyDown(ff51)",
            "form.keyDown(65361) state 0", "a.keyUp(ff51)", "form.keyUp(ff51)", "form.close" }));
    // No stroke may leave an entry set once its key is released.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(keyState[code], 0) << code;
}

// Keys typed into a dialog reach the dialog and its own focused child, never
// the child that still holds the focus on the form behind it: a Return there
// would click the owner's button, whose handler may delete the dialog while
// its key is being dispatched. Tab in the dialog moves the focus into it,
// even from a child of the owner that is no tab stop.
TEST_F(LoopTest, KeysForADialogSkipTheFocusLeftOnItsOwner)
{
    auto form = makeForm();
    Spot button(form.get(), "button", 10, 10);
    Spot card(form.get(), "card", 40, 10);
    // Only Tab passes over it; a click still gives it the focus.
    card.setTabStop(false);
    auto dialog = makeForm("dialog", true);
    Spot inDialog(dialog.get(), "inDialog", 10, 10);
    sendClick(form.get(), 15, 15);
    // The focus is still on the form's button here, so the dialog hears the Return alone.
    sendKeyStroke(dialog.get(), XK_Return);
    sendClick(form.get(), 45, 15);
    // Tab acts on its release, so no press is needed. The focus goes from card to inDialog, and
    // only the dialog gets the Tab itself.
    sendKey(dialog.get(), KeyRelease, XK_Tab);
    // The focus is now inside the dialog, so its child hears the key before the dialog does.
    sendKeyStroke(dialog.get(), XK_Return);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "button.gotFocus", "button.mouseDown(15,15)", "form.mouseDown(15,15)",
            "button.mouseUp(15,15)", "form.mouseUp(15,15)", "dialog.keyDown(ff0d)",
            "dialog.keyPress(13)", "dialog.keyUp(ff0d)", "button.lostFocus", "card.gotFocus",
            "card.mouseDown(45,15)", "form.mouseDown(45,15)", "card.mouseUp(45,15)",
            "form.mouseUp(45,15)", "card.lostFocus", "inDialog.gotFocus", "dialog.keyPress(9)",
            "dialog.keyUp(ff09)", "inDialog.keyDown(ff0d)", "dialog.keyDown(ff0d)",
            "inDialog.keyPress(13)", "inDialog.keyUp(ff0d)", "dialog.keyPress(13)",
            "dialog.keyUp(ff0d)", "form.close" }));
}

TEST_F(LoopTest, KeyStateIsSetWhileTheKeyIsDown)
{
    auto form = makeForm();
    // Static, so that the handler can write it without a capture. It starts at -1, which no set or
    // clear state equals, so a handler that never ran would show.
    static int keyStateSeen = -1;
    form->setOnKeyDown([](GUIElement*, Keysym) { keyStateSeen = keyState['q']; });
    // Sends a press with no release, which leaves the state of 'q' set after the loop has ended.
    sendKey(form.get(), KeyPress, XK_q);
    runLoop(form.get());
    EXPECT_EQ(keyStateSeen, 1);
    EXPECT_EQ(keyState['q'], 1);
    // A held key is reported as -1, not 1. A free key gives 0, and so do codes outside the table
    // such as 300 and -1.
    EXPECT_EQ(isKeyDown('q'), -1);
    EXPECT_EQ(isKeyDown('r'), 0);
    EXPECT_EQ(isKeyDown(300), 0);
    EXPECT_EQ(isKeyDown(-1), 0);

    // The next loop starts with a clear key state.
    auto again = makeForm();
    runLoop(again.get());
    EXPECT_EQ(keyState['q'], 0);
}

TEST_F(LoopTest, TabMovesTheFocusByIdSkipsNonStopsAndWraps)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    Spot b(form.get(), "b", 40, 10);
    Spot notStop(form.get(), "t", 70, 10);
    notStop.setTabStop(false);
    Spot c(form.get(), "c", 100, 10);
    // Only releases are sent, because Tab moves the focus on release. With no focus at the start
    // the four steps go to a, b, c and back to a.
    for (int i = 0; i < 4; ++i)
        sendKey(form.get(), KeyRelease, XK_Tab);
    // What the form hears after each move: the character 9, then the keysym in hexadecimal. The
    // child that gains the focus does not see the Tab.
    Strings tabToForm { "form.keyPress(9)", "form.keyUp(ff09)" };
    Strings expected;
    for (const char* step : { "a.gotFocus", "a.lostFocus", "b.gotFocus", "b.lostFocus",
             "c.gotFocus", "c.lostFocus", "a.gotFocus" }) {
        expected.push_back(step);
        // The form's two entries follow the gain of focus, not the loss, since one Tab causes both
        // focus calls before the form is told.
        if (std::string(step).find("gotFocus") != std::string::npos)
            expected.insert(expected.end(), tabToForm.begin(), tabToForm.end());
    }
    expected.push_back("form.close");
    EXPECT_EQ(runLoop(form.get()), expected);
}

// Shift+Tab walks the same stops backwards: from no focus to the last stop,
// then down by id, wrapping from the first to the last.
TEST_F(LoopTest, ShiftTabMovesTheFocusBackwardsAndWraps)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    Spot notStop(form.get(), "t", 40, 10);
    notStop.setTabStop(false);
    Spot b(form.get(), "b", 70, 10);
    Spot c(form.get(), "c", 100, 10);
    // Starting without a focus, the four steps reach c, b, a and c again.
    for (int i = 0; i < 4; ++i)
        sendShiftedKey(form.get(), KeyRelease, XK_Tab);
    Strings steps;
    for (const Strings& step : std::vector<Strings> { { "c.gotFocus" },
             { "c.lostFocus", "b.gotFocus" }, { "b.lostFocus", "a.gotFocus" },
             { "a.lostFocus", "c.gotFocus" } })
        steps.insert(steps.end(), step.begin(), step.end());
    Strings seen = runLoop(form.get());
    Strings focusOnly;
    // Keeps gotFocus and lostFocus entries only, so this test does not depend on what the form
    // hears of the keys.
    for (const std::string& entry : seen)
        if (entry.find("Focus") != std::string::npos)
            focusOnly.push_back(entry);
    EXPECT_EQ(focusOnly, steps);
}

TEST_F(LoopTest, TabWithASingleStopRefocusesItAndWithNoneChangesNothing)
{
    auto form = makeForm();
    Spot only(form.get(), "only", 10, 10);
    sendKey(form.get(), KeyRelease, XK_Tab);
    // The search wraps round to the same child, which loses the focus and gets it back.
    sendKey(form.get(), KeyRelease, XK_Tab);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "only.gotFocus", "form.keyPress(9)", "form.keyUp(ff09)", "only.lostFocus",
            "only.gotFocus", "form.keyPress(9)", "form.keyUp(ff09)", "form.close" }));

    // The first child is still alive at this point, so the focus is cleared by hand to start the
    // second half without one.
    focusElement = nullptr;
    auto bare = makeForm();
    Spot none(bare.get(), "none", 10, 10);
    none.setTabStop(false);
    // With no stop to go to, the focus stays empty and the form gets the complete stroke, press
    // included.
    sendKeyStroke(bare.get(), XK_Tab);
    EXPECT_EQ(runLoop(bare.get()),
        (Strings { "form.keyDown(ff09)", "form.keyPress(9)", "form.keyUp(ff09)", "form.close" }));
}

TEST_F(LoopTest, TabOnAFocusedChildThatIsNoStopIsAnOrdinaryKey)
{
    auto form = makeForm();
    Spot plain(form.get(), "plain", 10, 10);
    plain.setTabStop(false);
    Spot other(form.get(), "other", 40, 10);
    sendClick(form.get(), 15, 15); // a click focuses any child
    // The focused child belongs to this form and is no stop, so Tab is delivered to it like a
    // letter and other never gets the focus.
    sendKeyStroke(form.get(), XK_Tab);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "plain.gotFocus", "plain.mouseDown(15,15)", "form.mouseDown(15,15)",
            "plain.mouseUp(15,15)", "form.mouseUp(15,15)", "plain.keyDown(ff09)",
            "form.keyDown(ff09)", "plain.keyPress(9)", "plain.keyUp(ff09)", "form.keyPress(9)",
            "form.keyUp(ff09)", "form.close" }));
}

TEST_F(LoopTest, DisabledFormSeesPressesOnlyAndCrossings)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    form->setEnabled(false);
    // On a disabled form button 3 arrives as a plain mouseDown rather than as an auxiliary button,
    // and the child under the pointer is left out.
    sendButton(form.get(), ButtonPress, 3, 15, 15);
    sendButton(form.get(), ButtonRelease, 1, 15, 15);
    // The key stroke and the motion leave no entry at all; the two crossings after them still get
    // through.
    sendKeyStroke(form.get(), XK_a);
    sendMotion(form.get(), 5, 6);
    sendCrossing(form.get(), EnterNotify);
    sendCrossing(form.get(), LeaveNotify);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "form.mouseDown(15,15)", "form.mouseUp(15,15)", "form.mouseEnter",
            "form.mouseLeave", "form.close" }));
}

TEST_F(LoopTest, MotionReachesAFocusedSliderAndTheForm)
{
    auto form = makeForm();
    Spot cell(form.get(), "cell", 10, 10);
    Spot slider(form.get(), "slider", 40, 10, 20, 20, "slider");
    sendClick(form.get(), 15, 15);
    // The focused child is a cell, so only the form hears this motion. Being focused is not
    // enough; the kind must be slider as well.
    sendMotion(form.get(), 100, 100);
    // Not released before the motion, so the slider keeps the focus while the pointer leaves its
    // box.
    sendButton(form.get(), ButtonPress, 1, 45, 15);
    sendMotion(form.get(), 200, 150); // outside the slider: it still follows
    Strings seen = runLoop(form.get());
    EXPECT_EQ(seen,
        (Strings { "cell.gotFocus", "cell.mouseDown(15,15)", "form.mouseDown(15,15)",
            "cell.mouseUp(15,15)", "form.mouseUp(15,15)", "form.mouseMove(100,100)",
            "cell.lostFocus", "slider.gotFocus", "slider.mouseDown(45,15)", "form.mouseDown(45,15)",
            "slider.mouseMove(200,150)", "form.mouseMove(200,150)", "form.close" }));
}

namespace {

// Counts the dialog's close requests across both halves of the test, which must set it to 0 first.
int closeAnswers = 0;

// A loop form and a dialog whose queryClose refuses the first request.
void makeFormAndDialog(std::unique_ptr<LoopForm>& form, std::unique_ptr<LoopForm>& dialog)
{
    form = makeForm();
    dialog = makeForm("dialog", true);
    dialog->setOnQueryClose([](GUIElement* e) {
        record(e, "queryClose");
        // The first request counts up to 1 and is refused; the second makes it 2 and is allowed.
        return ++closeAnswers > 1;
    });
    form->setOnQueryClose([](GUIElement* e) {
        record(e, "queryClose");
        // Notes whether a focus is left when the form is asked, which shows whether closing the
        // dialog before it cleared the focus.
        record(e, focusElement ? "focused" : "unfocused");
        return true;
    });
}

} // namespace

TEST_F(LoopTest, CloseRequestOnADialogAsksAndClosesOnlyWhenAllowed)
{
    closeAnswers = 0;
    std::unique_ptr<LoopForm> form, dialog;
    makeFormAndDialog(form, dialog);
    // This is the first request, so it is refused: the dialog is asked, hears no close and stays
    // open in its own state.
    sendCloseRequest(dialog.get());
    EXPECT_EQ(runLoop(form.get()), (Strings { "dialog.queryClose", "form.close" }));
    EXPECT_FALSE(dialog->isClosed());

    // Builds a fresh pair, as the first loop destroyed the windows. The counter keeps its 1, so
    // the new dialog allows its first request.
    makeFormAndDialog(form, dialog);
    Spot inDialog(dialog.get(), "inDialog", 10, 10);
    // Puts the focus inside the dialog; closing it must clear the focus before the form is asked.
    focusElement = &inDialog;
    // Saved now because closing destroys the window, and the lookup by this id must find no form
    // afterwards.
    Window dialogWindow = dialog->getWindow();
    sendCloseRequest(dialog.get());
    sendCloseRequest(form.get());
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "dialog.queryClose", "dialog.close", "form.queryClose", "form.unfocused",
            "form.close" }));
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_FALSE(dialog->isCreated());
    EXPECT_EQ(findFormByWindow(dialogWindow), nullptr);
}

TEST_F(LoopTest, CloseRequestOnTheLoopsFormOnlyAsks)
{
    auto form = makeForm();
    form->setOnQueryClose([](GUIElement* e) {
        record(e, "queryClose");
        // Although the answer is yes, the form still has its window while it is asked; its close
        // entry comes once, after this.
        record(e, e->isCreated() ? "stillCreated" : "gone");
        return true;
    });
    sendCloseRequest(form.get());
    EXPECT_EQ(
        runLoop(form.get()), (Strings { "form.queryClose", "form.stillCreated", "form.close" }));
}

TEST_F(LoopTest, ConfigureResizesBeforeStoringAndAMoveOnlyStores)
{
    auto form = makeForm();
    XMoveWindow(loopDisplay(), form->getWindow(), 30, 40);
    // The handler runs before the new size is stored, so it records the old 300x240 while the form
    // ends up with 310x250. The move gives no entry.
    XResizeWindow(loopDisplay(), form->getWindow(), 310, 250);
    EXPECT_EQ(runLoop(form.get()), (Strings { "form.resized(300x240)", "form.close" }));
    // The loop's end destroyed the window; the stored geometry remains.
    EXPECT_EQ(form->getPosition(), (Point { 30, 40 }));
    EXPECT_EQ(form->getSize(), (Size { 310, 250 }));
}

// At scale 2 the server reports the window's geometry in device pixels; the
// form stores and compares it in its own logical pixels.
TEST_F(LoopTest, ConfigureAtScaleTwoIsStoredInLogicalPixels)
{
    // Restores the scale in its destructor, so a test that ends early cannot leave scale 2 to the
    // tests after it.
    struct ScaleTwo {
        ScaleTwo() { setDisplayScale(2); }
        ~ScaleTwo() { setDisplayScale(1); }
    } scaleTwo;
    // Sizes are given in device pixels and expected in logical ones. 600x480 halves to the form's
    // own 300x240, so nothing was resized; 620x500 halves to 310x250 and is reported, again with
    // the old size.
    const struct {
        const char* what;
        int deviceWidth, deviceHeight;
        Strings expected;
        Size size;
    } cases[] = {
        { "a move only", 600, 480, { "form.close" }, { 300, 240 } },
        { "a move and a resize", 620, 500, { "form.resized(300x240)", "form.close" },
            { 310, 250 } },
    };
    for (const auto& c : cases) {
        auto form = makeForm();
        // The device position (60, 80) is stored as (30, 40) in both cases.
        XMoveResizeWindow(loopDisplay(), form->getWindow(), 60, 80,
            static_cast<unsigned>(c.deviceWidth), static_cast<unsigned>(c.deviceHeight));
        EXPECT_EQ(runLoop(form.get()), c.expected) << c.what;
        EXPECT_EQ(form->getPosition(), (Point { 30, 40 })) << c.what;
        EXPECT_EQ(form->getSize(), c.size) << c.what;
    }
}

namespace {

// A resizable form that counts the scale changes it hears.
class ResizableForm : public LoopForm {
public:
    ResizableForm() { setResizable(true); }
    // Counts calls, so the test can tell one fit from one per size passed through.
    void scaleChanged() override { ++changes; }
    int changes = 0;
};

} // namespace

// A window dragged through several sizes is fitted once, to the latest: the
// largest scale at which the form fits it (a fraction), the canvas centred.
TEST_F(LoopTest, AResizableFormTakesTheScaleThatFitsItsLatestSize)
{
    // The loop changes the global scale here; this puts it back when the test ends.
    struct Reset {
        ~Reset() { setDisplayScale(1); }
    } reset;
    ResizableForm form;
    form.create();
    XSync(loopDisplay(), False);
    for (Size size : { Size { 900, 500 }, Size { 700, 700 }, Size { 1000, 600 } })
        XResizeWindow(loopDisplay(), form.getWindow(), static_cast<unsigned>(size.width),
            static_cast<unsigned>(size.height));
    // Makes sure the server has handled all three resizes before the loop starts, so their events
    // can be taken together.
    XSync(loopDisplay(), False);
    runLoop(&form);
    // 600 / 240 is tighter than 1000 / 300.
    EXPECT_EQ(displayScale(), (ScaleFactor { 5, 2 }));
    // One change for three sizes: the two in between are never fitted.
    EXPECT_EQ(form.changes, 1);
    // The window keeps its full size. At 5/2 the form covers 750x600 of it, which leaves 250
    // pixels of width over.
    EXPECT_EQ(form.getWindowDeviceSize(), (Size { 1000, 600 }));
}

namespace {

// Reports its own destruction through a flag owned by the test, which can be read after the object
// is gone.
class CountingBox : public LoopForm {
public:
    explicit CountingBox(bool* gone)
        : gone(gone)
    {
    }
    ~CountingBox() override { *gone = true; }
    bool* gone;
};

} // namespace

TEST_F(LoopTest, TheEndDestroysAllWindowsDeletesTheMessageBoxAndClosesTheForm)
{
    auto form = makeForm();
    auto other = makeForm("other");
    bool boxGone = false;
    // A plain pointer, because the loop's end deletes the current message box; an owner in the
    // test would delete it a second time.
    auto* box = new CountingBox(&boxGone);
    box->create();
    currentMessageBox = box;
    // The ids are read before the loop, as afterwards the windows and the box object no longer
    // exist.
    Window windows[] = { form->getWindow(), other->getWindow(), box->getWindow() };
    EXPECT_EQ(runLoop(form.get()), (Strings { "form.close" }));
    EXPECT_TRUE(boxGone);
    EXPECT_EQ(currentMessageBox, nullptr);
    EXPECT_TRUE(form->isClosed());
    // All windows are destroyed, but only the form the loop was run for is closed.
    EXPECT_FALSE(other->isClosed());
    EXPECT_FALSE(form->isCreated());
    EXPECT_FALSE(other->isCreated());
    XSync(loopDisplay(), False);
    for (Window window : windows) {
        XWindowAttributes seen;
        // Returns 0 for a window that does not exist and raises one X error, which gives the three
        // errors expected below.
        EXPECT_EQ(XGetWindowAttributes(loopDisplay(), window, &seen), 0);
    }
    EXPECT_EQ(xErrorCount(), 3);
    // These errors were provoked on purpose and must not be left in the counter.
    resetXErrorCount();
}

TEST_F(LoopTest, HandlersMayDestroyTheirFormsWindowOrClearTheFocus)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    a.setOnMouseDown([](GUIElement* e, uint64_t, Point) {
        record(e, "mouseDown");
        // Destroys the window in the middle of a dispatch. The form still hears this press, but
        // the release queued behind it is dropped.
        e->findOwningForm()->destroyWindow();
    });
    a.setOnKeyPress([](GUIElement* e, int) {
        record(e, "keyPress");
        focusElement = nullptr;
        return true;
    });
    auto second = makeForm("second");
    Spot b(second.get(), "b", 10, 10);
    b.setOnKeyPress([](GUIElement* e, int) {
        record(e, "keyPress");
        e->hide();
        // Clears the focus between keyPress and keyUp, so b gets no keyUp while the form still
        // gets both.
        focusElement = nullptr;
        return true;
    });
    sendClick(form.get(), 15, 15); // the release finds no window any more
    sendClick(second.get(), 15, 15);
    sendKeyStroke(second.get(), XK_x);
    sendClick(second.get(), 15, 15); // b is hidden now: background
    EXPECT_EQ(runLoop(second.get()),
        (Strings { "a.gotFocus", "a.mouseDown", "form.mouseDown(15,15)", "a.lostFocus",
            "b.gotFocus", "b.mouseDown(15,15)", "second.mouseDown(15,15)", "b.mouseUp(15,15)",
            "second.mouseUp(15,15)", "b.keyDown(78)", "second.keyDown(78)", "b.keyPress",
            "second.keyPress(120)", "second.keyUp(78)", "second.mouseDown(15,15)",
            "second.mouseUp(15,15)", "second.close" }));
}

TEST_F(LoopTest, ADeletedChildDoesNotStayFocused)
{
    auto form = makeForm();
    auto doomed = std::make_unique<Spot>(form.get(), "doomed", 10, 10);
    focusElement = doomed.get();
    // The destructor must clear the global focus, or the key below would be sent to a deleted
    // object.
    doomed.reset();
    EXPECT_EQ(focusElement, nullptr);
    sendKeyStroke(form.get(), XK_b);
    EXPECT_EQ(runLoop(form.get()),
        (Strings { "form.keyDown(62)", "form.keyPress(98)", "form.keyUp(62)", "form.close" }));
}

TEST_F(LoopTest, EventsForUnknownWindowsAreIgnored)
{
    auto form = makeForm();
    // A window that belongs to no form, so looking up its owner finds nothing and the press is
    // dropped.
    Window stranger = XCreateSimpleWindow(
        loopDisplay(), DefaultRootWindow(loopDisplay()), 0, 0, 10, 10, 0, 0, 0);
    XEvent event = {};
    event.xbutton.type = ButtonPress;
    event.xbutton.window = stranger;
    event.xbutton.button = 1;
    // With an empty event mask X sends the event to the client that created the window, so it
    // arrives although the window selected no input.
    XSendEvent(loopDisplay(), stranger, False, NoEventMask, &event);
    EXPECT_EQ(runLoop(form.get()), (Strings { "form.close" }));
    // No form owns this window, so the test destroys it itself.
    XDestroyWindow(loopDisplay(), stranger);
}

TEST_F(LoopTest, ProcessPendingEventsDispatchesWhatIsQueuedAndKeepsTheWindows)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    XSync(loopDisplay(), False);
    // Takes the events left over from creating the window, so that the count below covers the
    // click alone.
    processPendingEvents(form.get()); // the Expose of the mapping
    recorded.clear();
    sendClick(form.get(), 15, 15);
    // Waits until the server has sent both events back; otherwise they might not be queued yet
    // when they are counted.
    XSync(loopDisplay(), False);
    // The result is the number of events dispatched, here the press and the release. With an empty
    // queue it is 0, as the second call shows.
    EXPECT_EQ(processPendingEvents(form.get()), 2);
    EXPECT_EQ(recorded,
        (Strings { "a.gotFocus", "a.mouseDown(15,15)", "form.mouseDown(15,15)", "a.mouseUp(15,15)",
            "form.mouseUp(15,15)" }));
    EXPECT_EQ(processPendingEvents(form.get()), 0);
    // Unlike a finished loop, this leaves the window in place, and the focus stays where the click
    // put it.
    EXPECT_TRUE(form->isCreated());
    EXPECT_EQ(focusElement, &a);
}

namespace {

// A child that was never created: it has no id and draws nothing.
class Unmade : public Child {
public:
    Unmade(GUIElement* parentElement, const std::string& name)
        : Child(parentElement)
    {
        kind = "button";
        x = 130;
        y = 10;
        width = 20;
        height = 20;
        watch(this, name);
    }
    // Does nothing, so the child stays uncreated although it is otherwise set up like a usable
    // button.
    void create() override { }
};

} // namespace

TEST_F(LoopTest, TabSkipsChildrenThatAreHiddenDisabledNotCreatedOrInAHiddenPanel)
{
    auto form = makeForm();
    Spot a(form.get(), "a", 10, 10);
    Spot hidden(form.get(), "hidden", 40, 10);
    hidden.hide();
    Spot disabled(form.get(), "disabled", 70, 10);
    disabled.setEnabled(false);
    Unmade unmade(form.get(), "unmade");
    Spot panel(form.get(), "panel", 10, 40, 100, 50, "panel");
    panel.setTabStop(false);
    // Is not hidden itself; what rules it out is that the panel around it is.
    Spot inPanel(&panel, "inPanel", 5, 5);
    panel.hide();
    Spot c(form.get(), "c", 100, 10);
    // Only a and c qualify, so the three steps go to a, c and back to a.
    for (int i = 0; i < 3; ++i)
        sendKey(form.get(), KeyRelease, XK_Tab);
    Strings tabToForm { "form.keyPress(9)", "form.keyUp(ff09)" };
    Strings expected;
    for (const char* step :
        { "a.gotFocus", "a.lostFocus", "c.gotFocus", "c.lostFocus", "a.gotFocus" }) {
        expected.push_back(step);
        if (std::string(step).find("gotFocus") != std::string::npos)
            expected.insert(expected.end(), tabToForm.begin(), tabToForm.end());
    }
    expected.push_back("form.close");
    EXPECT_EQ(runLoop(form.get()), expected);
}
