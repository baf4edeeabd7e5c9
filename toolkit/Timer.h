// Timer: an invisible child that calls its tick handler at a fixed period,
// built on the process's real-time interval timer (ITIMER_REAL) and SIGALRM.
// The process has one interval timer, so all Timer objects share it: starting
// one sets the period for all, every running timer gets every tick, and
// stopping any of them disarms the signal for all.
//
// The signal handler only records that a tick is due and wakes the event
// loop; the loop runs the due ticks on the main thread, between two events
// (runDueTimerTicks): each running timer with a handler once per recorded
// tick, in the registry's timer order. No element code and no Xlib call ever
// runs inside the signal handler.
#pragma once

#include "toolkit/Child.h"

class Timer;

using TickHandler = void (*)(Timer* timer);

class Timer : public Child {
public:
    // The owner is the timer's form; interval in milliseconds.
    Timer(GUIElement* owner, int milliseconds);
    // Disarms the interval timer when running, then unregisters.
    ~Timer() override;

    // Takes an id (not the tag) and marks the timer created.
    void create() override;
    // Installs the SIGALRM handler and arms ITIMER_REAL with the interval as
    // first expiry and period; nothing when already running.
    void start();
    // Disarms ITIMER_REAL when running.
    void stop();
    // Stores the interval; a running timer is restarted with it.
    void setInterval(int milliseconds);
    int getInterval() const { return interval; }
    bool isRunning() const { return running; }
    void setTickHandler(TickHandler handler) { tickHandler = handler; }
    // Calls the tick handler once when running and installed.
    void fireTick();

private:
    bool running = false;
    int interval = 0;
    TickHandler tickHandler = nullptr;
};

// Runs every tick recorded since the last call, on the calling (main) thread;
// returns the number of recorded ticks it ran. The event loop calls it before
// every wait; tests may call it directly.
int runDueTimerTicks();
// Ticks recorded by the signal handler and not yet run.
unsigned pendingTimerTicks();
// True only while the SIGALRM handler itself runs (for tests that check that
// no tick work happens inside it).
bool insideAlarmHandler();
