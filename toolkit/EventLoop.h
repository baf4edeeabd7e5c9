// The one X event loop of the program. runEventLoop waits on the display
// connection, on a wake-up pipe and on the descriptors and timeouts of
// util/InputWatch.h (sockets), in one poll; it runs due timer ticks, due loop
// timeouts, ready watches and other due work on the main thread, and turns every X event into calls on the form that owns
// the event's window and on its children: keyboard input goes to the focused
// child, when it lies on that form, and then to the form (keys typed into a
// dialog never reach the focus left on its owner), button 1 moves the focus
// and hit-tests the children, Tab on release moves the focus, and the window
// manager's close request becomes queryClose/destroyWindow/close. The loop
// ends when stopRequested is set; it then destroys all form windows, the
// message box and the retired forms, and closes the loop's form.
//
// Handlers called from here follow the rule in GUIElement.h.
#pragma once

#include <cstdint>

class Form;
union _XEvent;

// Ends the loop before its next wait.
extern bool stopRequested;
// 1 while the key that produced the character with that code (1..255) is down.
extern unsigned char keyState[256];
// The one message box that exists (set by the message box's showing calls),
// deleted when the loop ends.
extern Form* currentMessageBox;

// Hands a form to the loop for deletion: a form whose operations may still be
// on the stack (a message box replaced from inside its own close) must not be
// deleted there. The loop deletes retired forms between events, when no
// element operation runs, and when it ends. The caller destroys the window
// first if the form should vanish at once.
void retireForm(Form* form);
// Deletes the retired forms now; the loop's safe point. Tests and tools that
// drive dispatch step by step call it when they are done.
void deleteRetiredForms();

// The server time of the last key or button event dispatched, 0 before the
// first: the time of the player's action that a request to the window
// manager (activating a window) is made for.
extern unsigned long lastInputTime;

// True while the key release being dispatched is one half of the key's
// auto-repeat (its press follows at once): a key held down, not let go.
extern bool keyReleaseRepeats;

// -1 when keyState[code] is 1, else 0; 0 for codes outside 0..255.
int16_t isKeyDown(int16_t code);

void runEventLoop(Form* loopForm);

// One step of the loop without waiting and without its end: runs the due
// timer ticks and loop work, then handles every X event already queued or
// readable. Returns the number of events handled. For tests and tools that
// drive dispatch step by step (send events, XSync, then this); it does not
// look at stopRequested.
int processPendingEvents(Form* loopForm);

// Handles one X event as the loop does; the loop's form decides where a close
// request goes.
void dispatchEvent(Form* loopForm, _XEvent& event);

// Other due work for the loop: a function run on the main thread each time
// the loop wakes, after the timer ticks and before the next wait (for example
// reaping child processes after SIGCHLD). At most a few are expected.
using LoopWork = void (*)();
void registerLoopWork(LoopWork work);
void unregisterLoopWork(LoopWork work);
// Wakes the loop's wait. Async-signal-safe (one write to a non-blocking
// pipe, errno preserved): a signal handler records its event in a
// sig_atomic_t or lock-free atomic, calls this, and leaves the work to a
// registered LoopWork.
void wakeEventLoop();
// Creates the wake-up pipe; call on the main thread before installing a
// signal handler that calls wakeEventLoop. Safe to call more than once.
bool prepareLoopWakeup();
