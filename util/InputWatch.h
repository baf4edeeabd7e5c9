// Descriptors and timeouts the event loop watches beside the X connection
// and its wake-up pipe, in the manner of FLTK's Fl::add_fd/Fl::add_timeout
// and Xt's XtAppAddInput: a socket is added with the events of interest and a
// plain handler, and the one loop calls the handler on the main thread when
// poll reports the descriptor ready. A timeout is a one-shot call after a
// number of milliseconds of the monotonic clock; the loop's wait ends when
// the nearest one is due, so nothing is polled busily and an idle program
// with no timeout pending sleeps.
//
// The registry is plain POSIX (no X), so libraries below the toolkit can
// register their sockets, and a program without a window can run the same
// watches with runInputWatchesOnce. A handler may add and remove watches and
// timeouts, its own included; a watch removed while the ready list is being
// run is not called again.
#pragma once

#include <cstddef>
#include <vector>

struct pollfd;

// Bits of the events a watch asks for and of the events its handler gets.
// inputClosed (hang-up or error) is always reported, whatever was asked.
const int inputReadable = 1;
const int inputWritable = 2;
const int inputClosed = 4;

using InputHandler = void (*)(int fd, int events, void* data);
using TimeoutHandler = void (*)(void* data);

// Watches fd for events (inputReadable, inputWritable or both). A descriptor
// already watched has its events, handler and data replaced. False for a
// negative descriptor or no handler.
bool addInputWatch(int fd, int events, InputHandler handler, void* data);
// Changes the events a watched descriptor asks for (to ask for writability
// only while output waits); nothing when fd is not watched.
void setInputWatchEvents(int fd, int events);
void removeInputWatch(int fd);
bool isInputWatched(int fd);
std::size_t inputWatchCount();

// Calls handler(data) once, after at least milliseconds. Adding the same
// handler and data again moves its time.
void addLoopTimeout(int milliseconds, TimeoutHandler handler, void* data);
void removeLoopTimeout(TimeoutHandler handler, void* data);
bool hasLoopTimeout(TimeoutHandler handler, void* data);

// For the event loop. Appends one pollfd per watch; after poll, hands the
// entries from the first appended one on to dispatchInputWatches.
void appendInputWatchFds(std::vector<pollfd>& fds);
void dispatchInputWatches(const pollfd* fds, std::size_t count);
// Milliseconds until the nearest timeout (0 when one is due), or -1 when
// none is pending: the poll timeout.
int millisecondsToNextTimeout();
// Runs every timeout that is due, each once.
void runDueTimeouts();

// One wait of at most maxWaitMilliseconds (-1: until something is ready or
// due) on the watches alone, then their handlers and the due timeouts; for
// programs and tests without an X connection. Returns false when nothing is
// watched and no timeout is pending.
bool runInputWatchesOnce(int maxWaitMilliseconds);

// The monotonic clock the timeouts use, in milliseconds.
long long monotonicMilliseconds();
