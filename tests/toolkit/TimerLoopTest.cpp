// Timer ticks and other due work reach the main thread while the real event
// loop waits for X events that never come.
#include <gtest/gtest.h>

#include "XTestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "util/InputWatch.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The connection is created on the first call and deliberately not deleted, so it outlives the
// forms that use it and no destructor runs for it at process exit.
DisplayConnection& testConnection()
{
    static DisplayConnection* first = new DisplayConnection("Velmarino timer test");
    return *first;
}

std::thread::id mainThread;
// SetUp does not reset the tick variables. One test uses them now; a second one installing onTick
// would have to clear them first.
int ticks = 0;
bool offMainThread = false;
bool inSignalContext = false;
Clock::time_point firstTick;
double tickSpanMs = 0;
std::atomic<bool> guardFired { false };

// Measures the span from the first tick, which itself gives 0 ms, and ends the loop once the span
// reaches 300 ms. With exact 30 ms ticks that is the eleventh tick.
void onTick(Timer*)
{
    Clock::time_point now = Clock::now();
    if (ticks == 0)
        firstTick = now;
    ++ticks;
    // Both flags latch: one tick on the wrong thread or inside the alarm handler stays recorded,
    // whatever later ticks do.
    offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
    inSignalContext = inSignalContext || insideAlarmHandler();
    tickSpanMs = std::chrono::duration<double, std::milli>(now - firstTick).count();
    if (tickSpanMs >= 300)
        stopRequested = true;
}

class StoppingForm : public Form {
public:
    StoppingForm()
        : Form(nullptr)
    {
        setDisplay(&testConnection());
        setSize(50, 50);
    }
    // Reached through the guard's message. Setting guardFired makes TearDown fail the test, and
    // stopRequested lets the hung loop end so that the failure can be reported.
    void timerTick() override
    {
        guardFired = true;
        stopRequested = true;
    }
};

// Ends a hung loop after three seconds by sending a tick message to the form
// over a connection of its own, and reports that it had to.
class Guard {
public:
    explicit Guard(Window window)
        : thread([this, window] { run(window); })
    {
    }
    ~Guard()
    {
        // The thread looks at this flag about every 10 ms, so the join is short unless the guard
        // is already sending its message.
        done = true;
        thread.join();
    }

private:
    void run(Window window)
    {
        Clock::time_point start = Clock::now();
        while (!done && Clock::now() - start < std::chrono::seconds(3))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        // A separate Display keeps this thread off the connection that the main thread is using.
        Display* display = XOpenDisplay(nullptr);
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1;
        // With an empty event mask the X server delivers the event to the client that created the
        // window. The request may sit in Xlib's buffer until XCloseDisplay flushes it.
        XSendEvent(display, window, False, NoEventMask, &event);
        XCloseDisplay(display);
    }

    std::atomic<bool> done { false };
    // Declared after done, because members are initialised in this order and the new thread reads
    // done at once.
    std::thread thread;
};

class TimerLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(requireXServer());
        installCountingErrorHandler();
        resetXErrorCount();
        mainThread = std::this_thread::get_id();
        // The previous test ended its loop by setting this flag, so it has to be cleared before
        // another loop runs.
        stopRequested = false;
        guardFired = false;
        // Uses up ticks still recorded from earlier, so that they are not counted in this test.
        runDueTimerTicks();
    }
    void TearDown() override
    {
        EXPECT_FALSE(guardFired) << "the loop did not end by itself";
        EXPECT_EQ(xErrorCount(), 0);
    }
};

volatile sig_atomic_t userSignals = 0;

// Does no more than count and wake. The decision to stop is left to stopOnUserSignal, which the
// loop runs outside the signal handler.
void onUserSignal(int)
{
    userSignals = userSignals + 1;
    wakeEventLoop();
}

// The loop may run its registered work before the signal has come, hence the check of the counter.
void stopOnUserSignal()
{
    if (userSignals > 0)
        stopRequested = true;
}

} // namespace

TEST_F(TimerLoopTest, TicksOfA30MsTimerRunOnTheMainThreadWhileTheLoopWaits)
{
    StoppingForm form;
    form.create();
    ASSERT_TRUE(form.isCreated());
    Timer timer(&form, 30);
    timer.setTickHandler(onTick);
    // Declared after the form, so it is destroyed first and its thread has ended before the window
    // goes away.
    Guard guard(form.getWindow());
    Clock::time_point start = Clock::now();
    timer.start();
    runEventLoop(&form);
    timer.stop();
    double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    EXPECT_FALSE(offMainThread);
    EXPECT_FALSE(inSignalContext);
    EXPECT_GE(tickSpanMs, 300);
    // About one tick per 30 ms; a loaded machine may run late, and late
    // signals may merge, so the bounds are wide.
    EXPECT_GE(ticks, 4);
    // A loop that ran for 330 ms may have at most 330 / 30 + 3 = 14 ticks.
    EXPECT_LE(ticks, static_cast<int>(elapsedMs / 30) + 3);
    EXPECT_TRUE(form.isClosed());
}

TEST_F(TimerLoopTest, RegisteredWorkRunsWhenASignalWakesTheLoop)
{
    StoppingForm form;
    form.create();
    struct sigaction action = {};
    action.sa_handler = onUserSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);
    // Must come before the signal can arrive, since its handler calls wakeEventLoop.
    ASSERT_TRUE(prepareLoopWakeup());
    registerLoopWork(stopOnUserSignal);
    Guard guard(form.getWindow());
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The signal goes to the process, so any thread that does not block it may run the
        // handler. The wakeup has to reach the loop from there too.
        kill(getpid(), SIGUSR1);
    });
    runEventLoop(&form);
    sender.join();
    // userSignals stays at 1, so work left registered would stop any later loop as soon as it ran.
    unregisterLoopWork(stopOnUserSignal);
    EXPECT_EQ(userSignals, 1);
}

namespace {

struct SocketRelay {
    int ends[2] = { -1, -1 };
    std::string received;
};

// What is written to ends[1] becomes readable at ends[0], the end that the loop watches.
void sendOnTimeout(void* data)
{
    SocketRelay* relay = static_cast<SocketRelay*>(data);
    ASSERT_EQ(write(relay->ends[1], "hi", 2), 2);
}

void readAndStop(int fd, int events, void* data)
{
    SocketRelay* relay = static_cast<SocketRelay*>(data);
    if (!(events & inputReadable))
        return;
    char buffer[16];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0)
        relay->received.append(buffer, static_cast<std::size_t>(got));
    // The watch is removed before the loop ends, so none is left on a descriptor that the test is
    // about to close.
    removeInputWatch(fd);
    stopRequested = true;
}

} // namespace

// No thread and no signal: the loop's wait ends for the loop timeout, whose
// handler writes to a socket, and again for the socket, whose handler stops.
TEST_F(TimerLoopTest, ALoopTimeoutAndAWatchedSocketWakeTheWaitingLoop)
{
    StoppingForm form;
    form.create();
    SocketRelay relay;
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, relay.ends), 0);
    ASSERT_TRUE(addInputWatch(relay.ends[0], inputReadable, readAndStop, &relay));
    addLoopTimeout(80, sendOnTimeout, &relay);
    Guard guard(form.getWindow());
    Clock::time_point start = Clock::now();
    runEventLoop(&form);
    double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    close(relay.ends[0]);
    close(relay.ends[1]);

    EXPECT_EQ(relay.received, "hi");
    // The 80 ms timeout was set before the start time was taken, so the measured time may fall
    // slightly short of 80.
    EXPECT_GE(elapsedMs, 75);
    EXPECT_FALSE(isInputWatched(relay.ends[0]));
    EXPECT_FALSE(hasLoopTimeout(sendOnTimeout, &relay));
}
