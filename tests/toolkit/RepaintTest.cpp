// When a frame reaches the server, and what an Expose repaints.
#include "LoopFixture.h"

#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"

#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

const int64_t yellow = 0xFFFF00;

// A paint made by loop work, and a second client that looks at the window
// while the loop waits.
struct FrameWatch {
    Form* form = nullptr;
    bool drawn = false;
    std::thread observer;
    std::atomic<bool> looked { false };
    std::atomic<uint32_t> seen { 0 };
};
FrameWatch* frameWatch = nullptr;

// The observer gives the loop time to reach its wait, then reads the pixel
// through its own connection (up to two seconds) and wakes the loop.
void observe(Window window)
{
    Display* other = XOpenDisplay(nullptr);
    if (other) {
        for (int i = 0; i < 2000 && frameWatch->seen != yellow; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frameWatch->seen = readPixel(other, window, 12, 12);
        }
        XCloseDisplay(other);
    }
    frameWatch->looked = true;
    wakeEventLoop();
}

// First pass: draw one frame, without flushing, and start the observer.
// Once the observer has looked, end the loop.
void paintOnceThenStop()
{
    if (!frameWatch->drawn) {
        frameWatch->drawn = true;
        DrawingSurface surface(frameWatch->form);
        surface.fillRectangle(10, 10, 6, 6, 0, -1, yellow);
        frameWatch->observer = std::thread(observe, frameWatch->form->getWindow());
    } else if (frameWatch->looked) {
        stopRequested = true;
    }
}

} // namespace

TEST_F(LoopTest, AFrameDrawnInTheLoopReachesTheServerByTheTimeTheLoopWaits)
{
    ASSERT_TRUE(prepareLoopWakeup());
    auto form = std::make_unique<LoopForm>();
    form->create();
    XSync(loopDisplay(), False);
    FrameWatch watch;
    watch.form = form.get();
    frameWatch = &watch;
    registerLoopWork(paintOnceThenStop);
    Timer guard(nullptr, 3000);
    guard.setTickHandler([](Timer*) { stopRequested = true; });
    guard.start();
    runEventLoop(form.get());
    guard.stop();
    unregisterLoopWork(paintOnceThenStop);
    if (watch.observer.joinable())
        watch.observer.join();
    frameWatch = nullptr;
    stopRequested = false;
    EXPECT_TRUE(watch.looked);
    EXPECT_EQ(watch.seen, yellow);
}

// The form's graphics context outlives its window: a surface still open in a
// handler that destroyed the window draws nothing visible and touches no
// freed context, and the window made again is drawn through the same one.
TEST_F(LoopTest, ASurfaceOpenWhileItsFormsWindowGoesStaysSafe)
{
    auto form = std::make_unique<LoopForm>();
    form->create();
    {
        DrawingSurface surface(form.get());
        ASSERT_TRUE(surface.isReady());
        form->destroyWindow();
        surface.fillRectangle(0, 0, 5, 5, 0, -1, yellow);
        XSync(loopDisplay(), False);
    }
    resetXErrorCount();
    form->create();
    XSync(loopDisplay(), False);
    DrawingSurface again(form.get());
    again.fillRectangle(2, 2, 5, 5, 0, -1, yellow);
    EXPECT_EQ(readPixel(loopDisplay(), form->getWindow(), 3, 3), yellow);
}
