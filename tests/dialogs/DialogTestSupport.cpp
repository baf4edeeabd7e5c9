#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "toolkit/Application.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"
#include "util/Process.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

// Created on first use and shared by later callers. It is held by pointer and not deleted, so no
// destructor closes the connection during program exit.
DisplayConnection& testConnection()
{
    static DisplayConnection* connection = new DisplayConnection("Velmarino dialog test");
    return *connection;
}

Display* testDisplay()
{
    return testConnection().getDisplay();
}

// The display, place and size are set before show(), so a constructed owner is already shown.
RecordingOwner::RecordingOwner(int left, int top, int formWidth, int formHeight)
    : Form(nullptr)
{
    setDisplay(&testConnection());
    setPosition(left, top);
    setSize(formWidth, formHeight);
    setBackColor(0x077F00);
    show();
}

// Keeps answers in order of arrival, so a test can also check that there were none.
void RecordingOwner::dialogResult(DialogId dialogId, DialogAnswer answer)
{
    results.emplace_back(dialogId, answer);
}

namespace {

constexpr int tickMilliseconds = 20;
// The limit is counted in ticks: 10000 / 20 = 500, about ten seconds.
constexpr int guardTicks = 10000 / tickMilliseconds;

// Progress of one run. The steps are borrowed from the caller of runScript(), and next is both the
// index of the current step and the number already finished.
struct ScriptRun {
    const std::vector<Step>* steps = nullptr;
    size_t next = 0;
    int ticks = 0;
    bool timedOut = false;
};

// The tick handler receives just the timer, so the run reaches it through this pointer. That
// allows one script at a time; a step must not call runScript() itself.
ScriptRun* activeScript = nullptr;

void scriptTick(Timer*)
{
    ScriptRun* run = activeScript;
    if (!run)
        return;
    // Counts ticks over the whole script, not per step, so a step that keeps returning false ends
    // the run on tick 501.
    if (++run->ticks > guardTicks) {
        run->timedOut = true;
        stopRequested = true;
        return;
    }
    // The loop is stopped on the tick after the last step, not by that step itself.
    if (run->next >= run->steps->size()) {
        stopRequested = true;
        return;
    }
    // A step that returns false stays current and is called again on the next tick; this is how
    // waiting works.
    if ((*run->steps)[run->next]())
        ++run->next;
}

} // namespace

bool runScript(Form* loopForm, const std::vector<Step>& steps)
{
    ScriptRun run;
    run.steps = &steps;
    activeScript = &run;
    // Cleared before and after the run, so that a stop request from one loop does not carry over
    // into another.
    stopRequested = false;
    Timer* timer = new Timer(loopForm, tickMilliseconds);
    timer->setTickHandler(scriptTick);
    timer->start();
    runEventLoop(loopForm);
    timer->stop();
    delete timer;
    activeScript = nullptr;
    stopRequested = false;
    EXPECT_FALSE(run.timedOut) << "the hang guard stopped the script at step " << run.next;
    // Checking the index as well catches a loop that ended for some other reason before the steps
    // were finished.
    return !run.timedOut && run.next == steps.size();
}

Step idle(int ticks)
{
    // The counter is shared because copying a step into the script's vector copies the lambda.
    // idle(4) finishes on its fourth call, idle(0) on its first. A used step stays spent, so each
    // wait needs a new one.
    auto left = std::make_shared<int>(ticks);
    return [left] { return --*left <= 0; };
}

Step waitViewable(Form* form)
{
    return [form] { return isViewable(form); };
}

Step act(std::function<void()> action)
{
    return [action] {
        action();
        return true;
    };
}

bool isViewable(Form* form)
{
    if (!form->getWindow())
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(testDisplay(), form->getWindow(), &attributes))
        return false;
    // Being mapped is not enough: a window with an unmapped ancestor is reported as IsUnviewable
    // and gives false here.
    return attributes.map_state == IsViewable;
}

// The window is raised first, so that a window of a test running beside
// this one cannot take the click.
void clickAt(Form* form, int x, int y)
{
    Display* display = testDisplay();
    XRaiseWindow(display, form->getWindow());
    Point origin = form->getPosition();
    // The pointer is placed in root coordinates, so the form's position is added. The press and
    // release follow without delay and go to the window under the pointer.
    XTestFakeMotionEvent(display, DefaultScreen(display), origin.x + x, origin.y + y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

void PrintTo(const CloseWay& way, std::ostream* out)
{
    *out << way.name;
}

// The values 0 and 1 are markers for the two ways that use no key; closeDialogBy() tests for them
// before treating the field as a keysym.
const CloseWay closeWays[5] = { { "Button", 0 }, { "WindowManager", 1 }, { "Return", XK_Return },
    { "Escape", XK_Escape }, { "Delete", XK_Delete } };

// GoogleTest accepts only letters, digits and underscores here, so names in closeWays must not
// contain spaces.
std::string closeWayName(const ::testing::TestParamInfo<CloseWay>& info)
{
    return info.param.name;
}

void closeDialogBy(const CloseWay& way, Form* dialog, GUIElement* button)
{
    if (way.keysym == 0)
        clickCentreOf(dialog, button);
    else if (way.keysym == 1)
        sendCloseRequest(dialog);
    else
        pressKey(dialog, way.keysym);
}

void clickCentreOf(Form* form, GUIElement* control)
{
    Point at = control->toFormCoordinates(control->getPosition().x, control->getPosition().y);
    Size size = control->getSize();
    clickAt(form, at.x + size.width / 2, at.y + size.height / 2);
}

namespace {

// Keys go to the focus window; the pointer is moved there as well, so the
// keys arrive whatever focus a window manager or an earlier test left.
void focusOn(Form* form)
{
    Display* display = testDisplay();
    Point origin = form->getPosition();
    XTestFakeMotionEvent(display, DefaultScreen(display), origin.x + 2, origin.y + 2, 0);
    // X reports an error when focus is set to a window that is not viewable, so scripts wait for
    // the form before sending keys.
    XSetInputFocus(display, form->getWindow(), RevertToPointerRoot, CurrentTime);
}

// A keycode for a keysym that the keyboard map lacks (such as "ë" on the
// server's US map): a spare keycode, one without keysyms, is given the keysym
// in its plain and shifted places, as xdotool does. Zero when none is free.
KeyCode spareKeycodeFor(Display* display, unsigned long keysym)
{
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (!map)
        return 0;
    KeyCode spare = 0;
    // The map holds perCode entries for each keycode, starting at low. With low 8 and perCode 7,
    // keycode 10 begins at index 14. A code counts as spare when its whole row is empty.
    for (int code = high; code >= low && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty)
            spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    if (spare != 0) {
        KeySym both[2] = { keysym, keysym };
        XChangeKeyboardMapping(display, spare, 2, both, 1);
        // Waits until the server has processed the new mapping before the caller sends the key.
        XSync(display, False);
    }
    return spare;
}

// The key with the keysym: its keycode, with Shift held when the keysym is
// the key's shifted one (capitals), or a spare keycode mapped to it.
void strokeKey(Display* display, unsigned long keysym)
{
    KeyCode code = XKeysymToKeycode(display, keysym);
    bool shifted = false;
    // For "A" the plain place holds "a" and the shifted place "A", so Shift is needed; for "a" it
    // is not.
    if (code != 0)
        shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym
            && XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    // Covers a keysym with no key and one found in neither the plain nor the shifted place, which
    // Shift alone could not produce.
    if (code == 0 || (!shifted && XkbKeycodeToKeysym(display, code, 0, 0) != keysym))
        code = spareKeycodeFor(display, keysym);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    // Shift is released after the key, or it would stay held for later input.
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, 0);
}

} // namespace

void pressKey(Form* form, unsigned long keysym)
{
    focusOn(form);
    strokeKey(testDisplay(), keysym);
    XFlush(testDisplay());
}

void typeText(Form* form, const std::string& text)
{
    focusOn(form);
    // Sends one key per byte, relying on Latin-1 keysyms being equal to their character codes. The
    // cast keeps bytes above 127 from becoming negative and turning into huge keysyms.
    for (char character : text)
        strokeKey(testDisplay(), static_cast<unsigned char>(character));
    XFlush(testDisplay());
}

void sendCloseRequest(Form* form)
{
    Display* display = testDisplay();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = form->getWindow();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(form->getWmDeleteAtom());
    event.xclient.data.l[1] = CurrentTime;
    // Sends the message a window manager sends for its close button, so none has to be running.
    // With an empty event mask, X delivers it to the client that created the window.
    XSendEvent(display, form->getWindow(), False, NoEventMask, &event);
    XFlush(display);
}

uint32_t pixelOf(Form* form, int x, int y)
{
    return readPixel(testDisplay(), form->getWindow(), x, y);
}

bool hasColourIn(Form* form, int x, int y, int width, int height, uint32_t colour)
{
    XImage* image
        = XGetImage(testDisplay(), form->getWindow(), x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool found = false;
    // Stops at the first match. The mask drops bits above the 24 colour bits, which may be set in
    // a deeper visual.
    for (int row = 0; row < height && !found; ++row)
        for (int column = 0; column < width && !found; ++column)
            found = (XGetPixel(image, column, row) & 0xFFFFFF) == colour;
    XDestroyImage(image);
    return found;
}

FakePrograms::FakePrograms(const std::vector<std::string>& names)
{
    std::string bin = dir.file("bin");
    mkdir(bin.c_str(), 0755);
    for (const std::string& name : names) {
        std::string script = bin + "/" + name;
        writeWholeFile(script,
            "#!/bin/sh\n"
            "{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do "
            "printf '|%s' \"$a\"; done; printf '\\n'; } >> '"
                + dir.file("calls.txt") + "'\n");
        chmod(script.c_str(), 0755);
    }
    const char* oldPath = std::getenv("PATH");
    // The directory comes first, so these scripts are found before installed programs of the same
    // name, while the shell's own tools remain reachable.
    std::string newPath = bin + ":" + (oldPath ? oldPath : "/usr/bin:/bin");
    path = std::make_unique<EnvGuard>("PATH", newPath.c_str());
    chdir = std::make_unique<ScopedChdir>(dir.path());
}

FakePrograms::~FakePrograms()
{
    // Runs before the members are destroyed, so the children get time to finish while the
    // directory and PATH are still in place.
    reapAllChildren();
}

std::vector<std::string> FakePrograms::calls() const
{
    std::string text = readWholeFile(dir.file("calls.txt"));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // Accepts a last line without a newline; a final newline does not add an empty entry.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> FakePrograms::waitForCalls(size_t count) const
{
    using namespace std::chrono;
    auto deadline = steady_clock::now() + seconds(5);
    while (calls().size() < count && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
    // Waits a little longer even when enough calls are present, so that an unwanted extra one
    // shows up. After five seconds without enough calls, the result is simply shorter and the
    // caller's comparison fails.
    std::this_thread::sleep_for(milliseconds(200));
    return calls();
}

void reapAllChildren()
{
    using namespace std::chrono;
    auto deadline = steady_clock::now() + seconds(5);
    while (steady_clock::now() < deadline) {
        int status = 0;
        // Polls without blocking so that the deadline holds. A finished child leads straight to
        // the next query, and zero means that some are still running.
        pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0)
            return; // no child left
        if (pid == 0)
            std::this_thread::sleep_for(milliseconds(10));
    }
}

void DialogTest::SetUp()
{
    ASSERT_TRUE(requireXServer());
    display = testDisplay();
    ASSERT_NE(display, nullptr);
    // Makes Xlib wait for the server after each request, so an error is reported at the call that
    // caused it.
    XSynchronize(display, True);
    installCountingErrorHandler();
    resetXErrorCount();
    stopRequested = false;
    focusElement = nullptr;
}

void DialogTest::TearDown()
{
    // Brings in outstanding errors before the count is read.
    if (display)
        XSync(display, False);
    EXPECT_EQ(xErrorCount(), 0) << "X protocol errors during the test";
    // A test that ended early can leave a message box behind; deleting it keeps the next test from
    // starting with it.
    if (currentMessageBox) {
        delete currentMessageBox;
        currentMessageBox = nullptr;
    }
    deleteRetiredForms();
    focusElement = nullptr;
}
