#include "Timer.h"

#include "Application.h"
#include "ElementKinds.h"
#include "EventLoop.h"
#include "util/DiagnosticLog.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/time.h>
#include <vector>

namespace {

// The signal handler counts expiries; the main thread remembers how many it
// has run. Only the handler writes ticksRaised and only the main thread
// writes ticksRun, so no expiry is lost between the two.
std::atomic<unsigned> ticksRaised { 0 };
static_assert(std::atomic<unsigned>::is_always_lock_free,
    "the tick counter must be safe to touch from a signal handler");
unsigned ticksRun = 0;
volatile sig_atomic_t alarmHandlerRunning = 0;

void onAlarmSignal(int)
{
    alarmHandlerRunning = 1;
    ticksRaised.fetch_add(1, std::memory_order_relaxed);
    wakeEventLoop();
    alarmHandlerRunning = 0;
}

// SA_RESTART: system calls interrupted by the alarm restart (poll still
// returns EINTR, which the loop expects).
bool installAlarmHandler()
{
    struct sigaction action = {};
    action.sa_handler = onAlarmSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGALRM, &action, nullptr) == 0;
}

bool armIntervalTimer(int milliseconds)
{
    struct itimerval value = {};
    value.it_value.tv_sec = milliseconds / 1000;
    value.it_value.tv_usec = (milliseconds % 1000) * 1000;
    value.it_interval = value.it_value;
    return setitimer(ITIMER_REAL, &value, nullptr) == 0;
}

void disarmIntervalTimer()
{
    struct itimerval zero = {};
    setitimer(ITIMER_REAL, &zero, nullptr);
}

bool isRegisteredTimer(GUIElement* element)
{
    return std::find(timers.begin(), timers.end(), element) != timers.end();
}

// One recorded tick for every running timer, in list order. A handler may
// stop, start or delete timers; a timer deleted meanwhile is skipped.
void runOneTick()
{
    std::vector<GUIElement*> snapshot = timers;
    for (GUIElement* element : snapshot)
        if (isRegisteredTimer(element))
            static_cast<Timer*>(element)->fireTick();
}

// Ticks the handler recorded but the loop has not run yet belong to the run
// that was stopped; a new start must wait a whole interval.
void discardRecordedTicks()
{
    ticksRun = ticksRaised.load(std::memory_order_relaxed);
}

} // namespace

Timer::Timer(GUIElement* owner, int milliseconds)
    : Child(owner)
    , interval(milliseconds)
{
    kind = timerKind;
    width = 50;
    height = 22;
    setSize(0, 0);
    tabStop = false;
    addTimer(this);
}

Timer::~Timer()
{
    if (running) {
        disarmIntervalTimer();
        running = false;
    }
}

void Timer::create()
{
    if (created)
        return;
    if (id == 0)
        id = ++nextId;
    created = true;
}

void Timer::start()
{
    if (running)
        return;
    create();
    prepareLoopWakeup();
    if (!installAlarmHandler()) {
        writeLog("Unable to catch SIGALRM");
        return;
    }
    if (!armIntervalTimer(interval)) {
        writeLog("error calling setitimer()");
        return;
    }
    running = true;
}

void Timer::stop()
{
    if (!running)
        return;
    disarmIntervalTimer();
    running = false;
    discardRecordedTicks();
}

void Timer::setInterval(int milliseconds)
{
    interval = milliseconds;
    if (!running)
        return;
    disarmIntervalTimer();
    running = false;
    start();
}

void Timer::fireTick()
{
    if (running && tickHandler)
        tickHandler(this);
}

int runDueTimerTicks()
{
    // One tick at a time, so that a handler's stop, which discards the
    // recorded ticks, also ends this run of them.
    unsigned raised = ticksRaised.load(std::memory_order_relaxed);
    int ran = 0;
    while (static_cast<int>(raised - ticksRun) > 0) {
        ++ticksRun;
        runOneTick();
        ++ran;
    }
    return ran;
}

unsigned pendingTimerTicks()
{
    return ticksRaised.load(std::memory_order_relaxed) - ticksRun;
}

bool insideAlarmHandler()
{
    return alarmHandlerRunning != 0;
}
