/*
 * Keeps a list of descriptor watches and a list of one-shot timeouts, and turns poll results and
 * the monotonic clock into handler calls. One pass is appendInputWatchFds, poll,
 * dispatchInputWatches, then runDueTimeouts; the serials saved by the first step tie the polled
 * entries to their watches in the third. Handlers may change both lists while they run, so the
 * dispatching functions call them from copies. Nothing here locks, so all calls belong on one
 * thread.
 */
#include "InputWatch.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <time.h>

namespace {

// There is at most one per descriptor, because addInputWatch looks for an existing entry before it
// adds one.
struct Watch {
    int fd = -1;
    int events = 0;
    InputHandler handler = nullptr;
    void* data = nullptr;
    // Tells a watch apart from a later one on the same (reused) descriptor.
    unsigned long serial = 0;
};

// Handler and data together identify a timeout; dueMs is a point on the nowMs clock, not a
// duration.
struct Timeout {
    long long dueMs = 0;
    TimeoutHandler handler = nullptr;
    void* data = nullptr;
};

std::vector<Watch> watches;
std::vector<Timeout> timeouts;
unsigned long nextSerial = 1;
// The serial of each watch in the order appendInputWatchFds put them out.
std::vector<unsigned long> appendedSerials;

long long nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

short pollEventsOf(int events)
{
    short asked = 0;
    if (events & inputReadable)
        asked |= POLLIN;
    if (events & inputWritable)
        asked |= POLLOUT;
    return asked;
}

int eventsOfPoll(short revents)
{
    int events = 0;
    if (revents & POLLIN)
        events |= inputReadable;
    if (revents & POLLOUT)
        events |= inputWritable;
    // poll reports these three without being asked, which is why pollEventsOf has nothing to set
    // for inputClosed.
    if (revents & (POLLHUP | POLLERR | POLLNVAL))
        events |= inputClosed;
    return events;
}

// The pointer leads into the vector, so it holds only until a watch is added or removed.
Watch* findWatch(int fd)
{
    for (Watch& watch : watches)
        if (watch.fd == fd)
            return &watch;
    return nullptr;
}

std::vector<Timeout>::iterator findTimeout(TimeoutHandler handler, void* data)
{
    return std::find_if(timeouts.begin(), timeouts.end(),
        [&](const Timeout& timeout) { return timeout.handler == handler && timeout.data == data; });
}

} // namespace

bool addInputWatch(int fd, int events, InputHandler handler, void* data)
{
    if (fd < 0 || !handler)
        return false;
    Watch* watch = findWatch(fd);
    if (!watch) {
        watches.push_back(Watch {});
        watch = &watches.back();
        watch->fd = fd;
        // Only a new entry gets a serial. Replacing the handler of a watched descriptor keeps the
        // old one, so events already polled go to the new handler.
        watch->serial = nextSerial++;
    }
    watch->events = events;
    watch->handler = handler;
    watch->data = data;
    return true;
}

void setInputWatchEvents(int fd, int events)
{
    if (Watch* watch = findWatch(fd))
        watch->events = events;
}

void removeInputWatch(int fd)
{
    watches.erase(std::remove_if(watches.begin(), watches.end(),
                      [fd](const Watch& watch) { return watch.fd == fd; }),
        watches.end());
}

bool isInputWatched(int fd)
{
    return findWatch(fd) != nullptr;
}

std::size_t inputWatchCount()
{
    return watches.size();
}

void addLoopTimeout(int milliseconds, TimeoutHandler handler, void* data)
{
    if (!handler)
        return;
    // A negative delay counts as 0, which makes the timeout due on the next pass.
    long long due = nowMs() + std::max(milliseconds, 0);
    auto found = findTimeout(handler, data);
    if (found != timeouts.end())
        found->dueMs = due;
    else
        timeouts.push_back(Timeout { due, handler, data });
}

void removeLoopTimeout(TimeoutHandler handler, void* data)
{
    auto found = findTimeout(handler, data);
    if (found != timeouts.end())
        timeouts.erase(found);
}

bool hasLoopTimeout(TimeoutHandler handler, void* data)
{
    return findTimeout(handler, data) != timeouts.end();
}

void appendInputWatchFds(std::vector<pollfd>& fds)
{
    // Each call starts a new round, so a dispatch must follow the latest append and get its
    // entries in the same order.
    appendedSerials.clear();
    for (const Watch& watch : watches) {
        fds.push_back(pollfd { watch.fd, pollEventsOf(watch.events), 0 });
        appendedSerials.push_back(watch.serial);
    }
}

// The ready list is taken over first: a handler may add or remove watches,
// and a removed one (or a new one on the same descriptor) must not get the
// events polled for the old.
void dispatchInputWatches(const pollfd* fds, std::size_t count)
{
    std::vector<unsigned long> serials;
    serials.swap(appendedSerials);
    // Entries without a saved serial are ignored; a second dispatch with no append in between
    // therefore calls nothing.
    count = std::min(count, serials.size());
    for (std::size_t i = 0; i < count; ++i) {
        int events = eventsOfPoll(fds[i].revents);
        if (events == 0)
            continue;
        Watch* watch = findWatch(fds[i].fd);
        if (!watch || watch->serial != serials[i])
            continue;
        // The handler may add or remove watches, which can move or erase the entry behind the
        // pointer, so the call uses a copy.
        Watch called = *watch;
        called.handler(called.fd, events, called.data);
    }
}

int millisecondsToNextTimeout()
{
    if (timeouts.empty())
        return -1;
    long long nearest = timeouts.front().dueMs;
    for (const Timeout& timeout : timeouts)
        nearest = std::min(nearest, timeout.dueMs);
    long long left = nearest - nowMs();
    if (left <= 0)
        return 0;
    // The cap keeps the value within an int; a wait that ends early just computes the rest again.
    return left > 1000000000 ? 1000000000 : static_cast<int>(left);
}

// The due ones are taken out before any runs, so a handler that adds itself
// again waits for its new time and does not run twice in one pass.
void runDueTimeouts()
{
    if (timeouts.empty())
        return;
    long long now = nowMs();
    std::vector<Timeout> due;
    for (auto it = timeouts.begin(); it != timeouts.end();) {
        if (it->dueMs <= now) {
            due.push_back(*it);
            it = timeouts.erase(it);
        } else {
            ++it;
        }
    }
    for (const Timeout& timeout : due)
        timeout.handler(timeout.data);
}

bool runInputWatchesOnce(int maxWaitMilliseconds)
{
    if (watches.empty() && timeouts.empty())
        return false;
    std::vector<pollfd> fds;
    appendInputWatchFds(fds);
    int wait = millisecondsToNextTimeout();
    // The shorter wait wins: with a limit of 50, a timeout due in 200 gives 50, one due in 20
    // stays 20, and none pending (-1) gives 50. A negative limit changes nothing.
    if (maxWaitMilliseconds >= 0 && (wait < 0 || wait > maxWaitMilliseconds))
        wait = maxWaitMilliseconds;
    // When poll times out or a signal interrupts it, the saved serials are dropped, but due
    // timeouts still run and the result is still true.
    int ready = poll(fds.data(), fds.size(), wait);
    if (ready > 0)
        dispatchInputWatches(fds.data(), fds.size());
    else
        appendedSerials.clear();
    runDueTimeouts();
    return true;
}

long long monotonicMilliseconds()
{
    return nowMs();
}
