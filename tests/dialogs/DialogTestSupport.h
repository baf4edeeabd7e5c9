// Fixtures for the dialog tests: an owner form that records what reaches its
// dialogResult, a script of steps run one per timer tick inside the real
// event loop (with a guard so no test hangs), input sent through XTest, and
// stand-in programs first on PATH that record their arguments. Include after
// <gtest/gtest.h>.
#pragma once

#include "TestSupport.h"
#include "XTestSupport.h"
#include "dialogs/DialogReport.h"
#include "toolkit/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DisplayConnection;

// The connection of the whole test process; it becomes the program-wide
// default and lives until the process ends.
DisplayConnection& testConnection();
Display* testDisplay();

// Where the tests put their owner forms: the lower right of the screen, away
// from the windows other tests open near the top left, so that no window of
// a test running beside these covers a dialog while it is clicked or read.
constexpr int ownerLeft = 440;
constexpr int ownerTop = 400;

// A plain mapped form that records every dialogResult call.
class RecordingOwner : public Form {
public:
    RecordingOwner(int left, int top, int formWidth, int formHeight);
    void dialogResult(DialogId dialogId, DialogAnswer answer) override;
    std::vector<std::pair<DialogId, DialogAnswer>> results;
};

// One step of a script: true when done, false to be tried again at the next
// tick (a step that waits for something).
using Step = std::function<bool()>;

// Runs the event loop on loopForm and, on every tick of a 20 ms timer, the
// current step; after the last step the loop is asked to stop. A script that
// has not finished after ten seconds stops the loop and fails the test.
// Returns true when every step ran.
bool runScript(Form* loopForm, const std::vector<Step>& steps);

// Steps.
Step idle(int ticks);
// Waits until the form's window is mapped and viewable.
Step waitViewable(Form* form);
Step act(std::function<void()> action);

// Input through XTest, positions in the form's window coordinates.
void clickAt(Form* form, int x, int y);
// Clicks the middle of one of the form's controls.
void clickCentreOf(Form* form, GUIElement* control);
void pressKey(Form* form, unsigned long keysym);
void typeText(Form* form, const std::string& text);
// What a window manager sends when the user closes the window.
void sendCloseRequest(Form* form);

// One way of closing a dialog, for the tests run once per way
// (::testing::ValuesIn(closeWays), named by closeWayName).
struct CloseWay {
    const char* name;
    unsigned long keysym; // 0: a click on the closing button; 1: the window manager
};
void PrintTo(const CloseWay& way, std::ostream* out);
// The button, the window manager's close, Return, Escape and Delete.
extern const CloseWay closeWays[5];
std::string closeWayName(const ::testing::TestParamInfo<CloseWay>& info);
// Closes the dialog that way; button is its closing button.
void closeDialogBy(const CloseWay& way, Form* dialog, GUIElement* button);

// True when the form's window is mapped and viewable.
bool isViewable(Form* form);
uint32_t pixelOf(Form* form, int x, int y);
// True when some pixel of the window rectangle has the colour.
bool hasColourIn(Form* form, int x, int y, int width, int height, uint32_t colour);

// Stand-in programs: each script named here lives in "bin" of a fresh folder
// that becomes the working directory, first on PATH, and appends one line
// "<name>|<arg1>|<arg2>..." to "calls.txt" in that folder.
class FakePrograms {
public:
    explicit FakePrograms(const std::vector<std::string>& names);
    ~FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;
    std::vector<std::string> calls() const;
    // Waits up to five seconds for count lines, then a little longer so that
    // a surplus call would show too.
    std::vector<std::string> waitForCalls(size_t count) const;
    TempDir dir;

private:
    std::unique_ptr<ScopedChdir> chdir;
    std::unique_ptr<EnvGuard> path;
};

// Collects ended children so none is left behind by a test.
void reapAllChildren();

// Common set-up of every dialog test: a live server, synchronous X calls,
// counted protocol errors and a clean loop state.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Display* display = nullptr;
};
