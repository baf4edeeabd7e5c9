#include "EventLoop.h"

#include "Application.h"
#include "DisplayConnection.h"
#include "Form.h"
#include "Timer.h"
#include "util/DiagnosticLog.h"
#include "util/InputWatch.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

bool stopRequested = false;
unsigned char keyState[256] = {};
Form* currentMessageBox = nullptr;

namespace {

// The self-pipe: signal handlers write one byte to wake the loop's poll.
int wakePipe[2] = { -1, -1 };
std::vector<LoopWork> loopWork;
std::vector<Form*> retiredForms;

// A read shorter than the buffer has emptied the pipe; stopping there saves
// the read that would only report it empty, once per timer tick.
void drainWakePipe()
{
    char buffer[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) == sizeof buffer) { }
}

// The work runs from a copy, so a work may unregister itself; the copy keeps
// its capacity, so an idle pass of the loop allocates nothing.
void runLoopWork()
{
    static std::vector<LoopWork> snapshot;
    snapshot.assign(loopWork.begin(), loopWork.end());
    for (LoopWork work : snapshot)
        work();
}

// Blocks until the X connection has input, the wake-up pipe a byte, a
// watched descriptor is ready or the nearest loop timeout is due; then runs
// the handlers of the ready watches. A signal interrupting the wait (EINTR)
// just ends it. Without a pipe, the wait is bounded so that due ticks still
// run.
void waitForInput(Display* display)
{
    static std::vector<pollfd> watched;
    watched.clear();
    watched.push_back(pollfd { ConnectionNumber(display), POLLIN, 0 });
    bool havePipe = wakePipe[0] >= 0;
    if (havePipe)
        watched.push_back(pollfd { wakePipe[0], POLLIN, 0 });
    std::size_t firstWatch = watched.size();
    appendInputWatchFds(watched);
    int timeout = millisecondsToNextTimeout();
    if (!havePipe && (timeout < 0 || timeout > 10))
        timeout = 10;
    // The alarm usually interrupts the poll itself, which then reports no
    // events though the handler has written to the pipe.
    int ready = poll(watched.data(), watched.size(), timeout);
    if (havePipe && (ready < 0 || (watched[1].revents & POLLIN)))
        drainWakePipe();
    if (ready > 0)
        dispatchInputWatches(watched.data() + firstWatch, watched.size() - firstWatch);
}

// The watches' part of a step that does not wait: whatever is ready now.
void runReadyInputWatches()
{
    static std::vector<pollfd> watched;
    watched.clear();
    appendInputWatchFds(watched);
    if (watched.empty())
        return;
    if (poll(watched.data(), watched.size(), 0) > 0)
        dispatchInputWatches(watched.data(), watched.size());
}

void endEventLoop(Form* loopForm)
{
    destroyAllFormWindows();
    if (currentMessageBox) {
        delete currentMessageBox;
        currentMessageBox = nullptr;
    }
    deleteRetiredForms();
    loopForm->close();
}

} // namespace

void retireForm(Form* form)
{
    if (form && std::find(retiredForms.begin(), retiredForms.end(), form) == retiredForms.end())
        retiredForms.push_back(form);
}

// A destructor could retire another form; the list is taken over first.
void deleteRetiredForms()
{
    while (!retiredForms.empty()) {
        std::vector<Form*> doomed;
        doomed.swap(retiredForms);
        for (Form* form : doomed)
            delete form;
    }
}

int16_t isKeyDown(int16_t code)
{
    if (code < 0 || code > 255)
        return 0;
    return keyState[code] == 1 ? -1 : 0;
}

bool prepareLoopWakeup()
{
    if (wakePipe[0] >= 0)
        return true;
    if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        writeLog("WARNING: wake-up pipe of the event loop not created");
        return false;
    }
    return true;
}

void wakeEventLoop()
{
    int savedErrno = errno;
    if (wakePipe[1] >= 0) {
        ssize_t written = write(wakePipe[1], "t", 1);
        (void)written; // a full pipe already wakes the loop
    }
    errno = savedErrno;
}

void registerLoopWork(LoopWork work)
{
    loopWork.push_back(work);
}

void unregisterLoopWork(LoopWork work)
{
    auto found = std::find(loopWork.begin(), loopWork.end(), work);
    if (found != loopWork.end())
        loopWork.erase(found);
}

int processPendingEvents(Form* loopForm)
{
    DisplayConnection* connection = loopForm->getDisplay();
    Display* display = connection ? connection->getDisplay() : nullptr;
    runDueTimerTicks();
    runLoopWork();
    runReadyInputWatches();
    runDueTimeouts();
    deleteRetiredForms();
    int handled = 0;
    while (display && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        dispatchEvent(loopForm, event);
        deleteRetiredForms();
        ++handled;
    }
    presentBackBuffers();
    return handled;
}

void runEventLoop(Form* loopForm)
{
    DisplayConnection* connection = loopForm->getDisplay();
    Display* display = connection ? connection->getDisplay() : nullptr;
    for (int code = 0; code < 255; ++code)
        keyState[code] = 0;
    prepareLoopWakeup();
    if (!display)
        writeLog("ERRORE: event loop without a display");
    while (display && !stopRequested) {
        runDueTimerTicks();
        runLoopWork();
        runDueTimeouts();
        deleteRetiredForms();
        if (stopRequested)
            break;
        // What the ticks, the timeouts and the last event drew is one frame.
        presentBackBuffers();
        if (XPending(display) == 0) {
            waitForInput(display);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        dispatchEvent(loopForm, event);
    }
    endEventLoop(loopForm);
}
