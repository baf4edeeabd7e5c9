// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT),
// turned into a request that the event loop handles on the main thread, so
// that the game ends as when the player confirms leaving: the match counted,
// the sounds stopped, the files kept, the windows closed.
//
// The handler only records the signal and calls the wake-up (the event loop's
// self-pipe). A second stop signal while the first waits to be handled ends
// the program at once with the signal's own default action, so a program that
// cannot reach its loop still stops. A signal that was ignored when the
// program started (nohup, a background job) stays ignored.
#pragma once

using StopSignalWakeup = void (*)();

// Installs the handlers; the wake-up must be async-signal-safe.
void catchStopSignals(StopSignalWakeup wakeup);
// The signal that asked to end, or 0 while none has.
int stopSignalReceived();
// The signal's name for the log ("SIGTERM").
const char* stopSignalName(int signal);
