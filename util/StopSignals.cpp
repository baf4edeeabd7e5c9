#include "StopSignals.h"

#include <csignal>

namespace {

const int stopSignals[] = { SIGTERM, SIGINT, SIGHUP, SIGQUIT };

volatile sig_atomic_t received = 0;
StopSignalWakeup volatile stopWakeup = nullptr;

// Async-signal-safe: records, wakes the loop; a second signal ends at once.
void recordStopSignal(int signal)
{
    if (received != 0) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        raise(signal);
        return;
    }
    received = signal;
    StopSignalWakeup wakeup = stopWakeup;
    if (wakeup)
        wakeup();
}

} // namespace

void catchStopSignals(StopSignalWakeup wakeup)
{
    stopWakeup = wakeup;
    for (int signal : stopSignals) {
        struct sigaction old = {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = recordStopSignal;
        sigemptyset(&action.sa_mask);
        // Every stop signal is held off while the handler runs, so two at
        // once count as one request and then one immediate end.
        for (int other : stopSignals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int stopSignalReceived()
{
    return received;
}

const char* stopSignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    case SIGQUIT:
        return "SIGQUIT";
    }
    return "a signal";
}
