/*
 * Checks timers that all share the process's one real-time interval timer. The alarm signal merely
 * records ticks; runDueTimerTicks later runs the tick handlers from ordinary code, timer by timer
 * in list order. The tests look at both halves: they read the armed state back from the system,
 * and they let handlers append to a shared string whose final text shows who ran and in what
 * order. Because the interval timer, the recorded ticks and that string are global, the fixture
 * clears them around the tests.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/time.h>
#include <thread>

namespace {

// In the result, it_value is the time left until the next expiry and counts down, while
// it_interval is the period loaded after it. A zero it_value means that nothing is armed.
itimerval armed()
{
    itimerval value = {};
    getitimer(ITIMER_REAL, &value);
    return value;
}

long remainingMicroseconds()
{
    itimerval value = armed();
    return value.it_value.tv_sec * 1000000L + value.it_value.tv_usec;
}

bool isDisarmed()
{
    itimerval value = armed();
    return value.it_value.tv_sec == 0 && value.it_value.tv_usec == 0
        && value.it_interval.tv_sec == 0 && value.it_interval.tv_usec == 0;
}

// Waits until the signal handler has recorded at least this many ticks.
bool waitForTicks(unsigned count)
{
    // Gives up after about 200 * 5 ms = 1 second, so a timer that does not tick fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && pendingTimerTicks() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Reads the count again, so a tick that arrived during the last sleep still counts.
    return pendingTimerTicks() >= count;
}

// Global because the tick handlers are lambdas without captures and can reach no local variable.
std::string order;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runDueTimerTicks();
        // Cleared after the leftover ticks have run, as their handlers could still append to it.
        order.clear();
    }
    void TearDown() override
    {
        struct itimerval zero = {};
        // Disarming comes before the final run of due ticks; in the other order a new tick could
        // be recorded after it and leak into the next test.
        setitimer(ITIMER_REAL, &zero, nullptr);
        runDueTimerTicks();
    }
};

} // namespace

TEST_F(TimerTest, ConstructionMakesAnInvisibleNonTabStopChild)
{
    Form owner(nullptr);
    // The list is global, so the check compares with the count before construction and does not
    // assume an empty list.
    size_t timerCount = timers.size();
    Timer timer(&owner, 30);
    EXPECT_EQ(timer.getKind(), "timer");
    EXPECT_EQ(timer.getSize(), (Size { 0, 0 }));
    EXPECT_FALSE(timer.isTabStop());
    EXPECT_TRUE(timer.isChild());
    EXPECT_FALSE(timer.isVisible());
    EXPECT_EQ(timer.getParent(), &owner);
    EXPECT_EQ(timer.getInterval(), 30);
    EXPECT_FALSE(timer.isRunning());
    ASSERT_EQ(timers.size(), timerCount + 1);
    EXPECT_EQ(timers.back(), &timer);

    timer.create();
    EXPECT_TRUE(timer.isCreated());
    EXPECT_GT(timer.getId(), 0);
    EXPECT_EQ(timer.getTag(), 0u); // a timer takes an id, not a tag
    int32_t id = timer.getId();
    // A second create must be harmless: the timer keeps the id it already has.
    timer.create();
    EXPECT_EQ(timer.getId(), id);
}

TEST_F(TimerTest, Interval1500ArmsOneSecondAndAHalfForFirstExpiryAndPeriod)
{
    Timer timer(nullptr, 1500);
    timer.start();
    ASSERT_TRUE(timer.isRunning());
    // The timer was not created explicitly, so start has to do it.
    EXPECT_TRUE(timer.isCreated());
    itimerval value = armed();
    EXPECT_EQ(value.it_interval.tv_sec, 1);
    // 1500 ms splits into 1 whole second and 500 ms, which is 500 * 1000 = 500000 microseconds.
    EXPECT_EQ(value.it_interval.tv_usec, 500000);
    // More than one second left shows that the half second also went into the first expiry, not
    // just into the period.
    EXPECT_GT(remainingMicroseconds(), 1000000L);
    EXPECT_LE(remainingMicroseconds(), 1500000L);

    struct sigaction installed = {};
    // A null new action makes sigaction report the installed handler without changing it.
    sigaction(SIGALRM, nullptr, &installed);
    // With SA_RESTART, many system calls interrupted by the alarm resume instead of failing with
    // EINTR.
    EXPECT_NE(installed.sa_flags & SA_RESTART, 0);
    EXPECT_NE(installed.sa_handler, SIG_DFL);
}

TEST_F(TimerTest, StartTwiceArmsOnce)
{
    Timer timer(nullptr, 1500);
    timer.start();
    // After this sleep about 1.4 s remain, clearly under the 1.45 s limit that a re-armed timer
    // would exceed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    timer.start();
    // Re-arming would have reset the first expiry to the full 1.5 s.
    EXPECT_LT(remainingMicroseconds(), 1450000L);
    EXPECT_TRUE(timer.isRunning());
}

TEST_F(TimerTest, SetIntervalStoresWhileStoppedAndRestartsWhileRunning)
{
    Timer timer(nullptr, 1500);
    timer.setInterval(100);
    EXPECT_EQ(timer.getInterval(), 100);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(isDisarmed());
    timer.start();
    EXPECT_EQ(armed().it_interval.tv_sec, 0);
    EXPECT_EQ(armed().it_interval.tv_usec, 100000);

    // On a running timer the new interval takes effect at once: 2250 ms becomes 2 s and 250000
    // microseconds, and the countdown begins again from the full value.
    timer.setInterval(2250);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(armed().it_interval.tv_sec, 2);
    EXPECT_EQ(armed().it_interval.tv_usec, 250000);
    EXPECT_GT(remainingMicroseconds(), 2000000L);

    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(isDisarmed());
    timer.stop(); // stopping a stopped timer changes nothing
    EXPECT_FALSE(timer.isRunning());
}

// A zero it_value disarms an interval timer, so interval 0 gives a timer that counts as running
// but gets no ticks of its own.
TEST_F(TimerTest, IntervalZeroStartsWithoutArming)
{
    Timer timer(nullptr, 0);
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    EXPECT_TRUE(isDisarmed());
}

TEST_F(TimerTest, DestroyingARunningTimerDisarmsAndUnregistersSilently)
{
    size_t timerCount = timers.size(), elementCount = elements.size();
    // Catches whatever is printed while the timer lives and dies; the destructor must print
    // nothing.
    StdoutCapture capture;
    {
        Timer timer(nullptr, 1500);
        timer.start();
        EXPECT_FALSE(isDisarmed());
    }
    EXPECT_EQ(capture.take(), "");
    EXPECT_TRUE(isDisarmed());
    EXPECT_EQ(timers.size(), timerCount);
    EXPECT_EQ(elements.size(), elementCount);
}

TEST_F(TimerTest, DueTicksRunEveryRunningTimerWithAHandlerInListOrder)
{
    // List order is construction order. The timers are started in the reverse order below to show
    // that starting does not matter.
    Timer first(nullptr, 10), silent(nullptr, 10), stopped(nullptr, 10), second(nullptr, 10);
    first.setTickHandler([](Timer*) { order += "1"; });
    stopped.setTickHandler([](Timer*) { order += "x"; });
    second.setTickHandler([](Timer*) { order += "2"; });
    second.start();
    silent.start();
    first.start(); // all share the process's one interval timer
    ASSERT_TRUE(waitForTicks(3));
    struct itimerval zero = {};
    // Disarmed before the count is read; otherwise one more tick could be recorded between reading
    // the count and running the ticks.
    setitimer(ITIMER_REAL, &zero, nullptr);
    unsigned due = pendingTimerTicks();
    // The result counts ticks, not handler calls: 3 due ticks return 3, although two handlers run
    // for each and the text becomes "121212".
    EXPECT_EQ(runDueTimerTicks(), static_cast<int>(due));
    std::string expected;
    for (unsigned i = 0; i < due; ++i)
        expected += "12";
    EXPECT_EQ(order, expected);
    EXPECT_EQ(pendingTimerTicks(), 0u);
    EXPECT_EQ(runDueTimerTicks(), 0);
}

// Of the four calls to fireTick, just the third finds the timer both running and with a handler,
// so the interval is appended once.
TEST_F(TimerTest, FireTickNeedsARunningTimerWithAHandler)
{
    Timer timer(nullptr, 1500);
    timer.fireTick();
    timer.start();
    timer.fireTick(); // no handler: nothing
    timer.setTickHandler([](Timer* self) { order += std::to_string(self->getInterval()); });
    timer.fireTick();
    timer.stop();
    timer.fireTick();
    EXPECT_EQ(order, "1500");
}

TEST_F(TimerTest, AHandlerMayDeleteALaterTimerOfTheSameTick)
{
    static Timer* victim = nullptr;
    Timer killer(nullptr, 10);
    // Constructed after killer and so later in the list: killer's handler runs first even though
    // victim is started first.
    victim = new Timer(nullptr, 10);
    killer.setTickHandler([](Timer*) {
        order += "k";
        delete victim;
        // More ticks may be due in the same run, and the handler then deletes again. Deleting a
        // null pointer does nothing.
        victim = nullptr;
    });
    victim->setTickHandler([](Timer*) { order += "v"; });
    victim->start();
    killer.start();
    ASSERT_TRUE(waitForTicks(1));
    runDueTimerTicks();
    // Several ticks may have been recorded, giving "kk" or more, so just the first letter is
    // compared.
    EXPECT_EQ(order.substr(0, 1), "k");
    EXPECT_EQ(order.find('v'), std::string::npos);
    // Null by now if killer's handler ran; otherwise this frees the timer.
    delete victim;
}

// A tick recorded before stop but not yet run belongs to the stopped run: the
// next start waits a whole interval for its first tick.
TEST_F(TimerTest, StopDiscardsRecordedTicksSoARestartWaitsAWholeInterval)
{
    Timer timer(nullptr, 30);
    timer.setTickHandler([](Timer*) { order += "t"; });
    timer.start();
    ASSERT_TRUE(waitForTicks(1));
    timer.stop();
    EXPECT_EQ(pendingTimerTicks(), 0u);
    timer.start();
    // Runs right after the restart, well within the 30 ms interval, so any tick found here would
    // be one left from before stop.
    EXPECT_EQ(runDueTimerTicks(), 0);
    EXPECT_EQ(order, "");
    timer.stop();
}

// A handler that stops and restarts its timer ends the ticks recorded so far.
TEST_F(TimerTest, AHandlerRestartingItsTimerEndsTheTicksRecordedBefore)
{
    static Timer* restarted = nullptr;
    Timer timer(nullptr, 10);
    restarted = &timer;
    timer.setTickHandler([](Timer*) {
        order += "t";
        // Stopping drops the other recorded ticks while runDueTimerTicks is still working through
        // them, so that run has to notice and end.
        restarted->stop();
        restarted->start();
    });
    timer.start();
    ASSERT_TRUE(waitForTicks(3));
    runDueTimerTicks();
    // At least three ticks were recorded, yet one "t" is expected: the first tick's handler
    // discards the rest, and the restarted timer's next tick is 10 ms away.
    EXPECT_EQ(order, "t");
    timer.stop();
}
