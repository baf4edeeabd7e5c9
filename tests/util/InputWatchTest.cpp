// The watches and timeouts without a window: descriptors reported ready to
// their handlers, handlers that change the watches while the ready list runs,
// and one-shot timeouts in time order.
#include <gtest/gtest.h>

#include "util/InputWatch.h"

#include <chrono>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Pair {
    int ends[2] = { -1, -1 };
    Pair() { socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends); }
    ~Pair()
    {
        removeInputWatch(ends[0]);
        removeInputWatch(ends[1]);
        close(ends[0]);
        close(ends[1]);
    }
};

struct Seen {
    std::string order;
    int events = 0;
    int otherFd = -1;
};

void noteA(int, int events, void* data)
{
    static_cast<Seen*>(data)->order += 'a';
    static_cast<Seen*>(data)->events |= events;
}

void noteB(int, int, void* data)
{
    static_cast<Seen*>(data)->order += 'b';
}

// Removes its own watch and the other one before the other's turn.
void removeBoth(int fd, int, void* data)
{
    Seen* seen = static_cast<Seen*>(data);
    seen->order += 'r';
    removeInputWatch(fd);
    removeInputWatch(seen->otherFd);
}

void timeoutOne(void* data) { static_cast<Seen*>(data)->order += '1'; }
void timeoutTwo(void* data) { static_cast<Seen*>(data)->order += '2'; }

void timeoutAgain(void* data)
{
    Seen* seen = static_cast<Seen*>(data);
    seen->order += 'x';
    if (seen->order.size() < 3)
        addLoopTimeout(0, timeoutAgain, data);
}

} // namespace

TEST(InputWatchTest, ReadyDescriptorsReachTheirHandlersAndIdleOnesDoNot)
{
    Pair first, second;
    Seen seen;
    ASSERT_TRUE(addInputWatch(first.ends[0], inputReadable, noteA, &seen));
    ASSERT_TRUE(addInputWatch(second.ends[0], inputReadable, noteB, &seen));
    EXPECT_FALSE(addInputWatch(-1, inputReadable, noteA, &seen));
    EXPECT_EQ(inputWatchCount(), 2u);

    // Nothing to read: the wait ends at its bound and no handler runs.
    EXPECT_TRUE(runInputWatchesOnce(20));
    EXPECT_EQ(seen.order, "");

    ASSERT_EQ(write(first.ends[1], "x", 1), 1);
    EXPECT_TRUE(runInputWatchesOnce(1000));
    EXPECT_EQ(seen.order, "a");
    EXPECT_EQ(seen.events, inputReadable);

    // Writability only while asked for; a closed peer is reported as closed
    // whatever was asked.
    seen = Seen {};
    setInputWatchEvents(first.ends[0], inputWritable);
    EXPECT_TRUE(runInputWatchesOnce(1000));
    EXPECT_EQ(seen.order, "a");
    EXPECT_TRUE(seen.events & inputWritable);
    setInputWatchEvents(first.ends[0], 0);
    close(first.ends[1]);
    first.ends[1] = -1;
    seen = Seen {};
    EXPECT_TRUE(runInputWatchesOnce(1000));
    EXPECT_EQ(seen.order, "a");
    EXPECT_TRUE(seen.events & inputClosed);
}

TEST(InputWatchTest, AWatchRemovedByAnEarlierHandlerIsNotCalled)
{
    Pair first, second;
    Seen seen;
    seen.otherFd = second.ends[0];
    addInputWatch(first.ends[0], inputReadable, removeBoth, &seen);
    addInputWatch(second.ends[0], inputReadable, noteB, &seen);
    ASSERT_EQ(write(first.ends[1], "x", 1), 1);
    ASSERT_EQ(write(second.ends[1], "y", 1), 1);
    EXPECT_TRUE(runInputWatchesOnce(1000));
    EXPECT_EQ(seen.order, "r");
    EXPECT_EQ(inputWatchCount(), 0u);
    // Nothing watched and nothing pending: no wait at all.
    EXPECT_FALSE(runInputWatchesOnce(-1));
}

TEST(InputWatchTest, TimeoutsRunOnceInTimeOrderAndMayRearm)
{
    Seen seen;
    addLoopTimeout(60, timeoutTwo, &seen);
    addLoopTimeout(20, timeoutOne, &seen);
    EXPECT_TRUE(hasLoopTimeout(timeoutOne, &seen));
    int left = millisecondsToNextTimeout();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 20);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 20 && seen.order.size() < 2; ++i)
        runInputWatchesOnce(200);
    double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_EQ(seen.order, "12");
    EXPECT_GE(elapsedMs, 55);
    EXPECT_EQ(millisecondsToNextTimeout(), -1);

    // Removed before it is due: never runs.
    addLoopTimeout(0, timeoutOne, &seen);
    removeLoopTimeout(timeoutOne, &seen);
    EXPECT_FALSE(runInputWatchesOnce(0));

    // A handler that adds itself again runs once per pass, not in a loop.
    seen = Seen {};
    addLoopTimeout(0, timeoutAgain, &seen);
    runDueTimeouts();
    EXPECT_EQ(seen.order, "x");
    for (int i = 0; i < 10 && hasLoopTimeout(timeoutAgain, &seen); ++i)
        runDueTimeouts();
    EXPECT_EQ(seen.order, "xxx");
}
