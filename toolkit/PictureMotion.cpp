/*
 * Moves pictures over a form by replacing its overlay at steps of a clock. start lays frame 0 and
 * arms a one-shot timeout; frameDue then shows the frame for the time that has really passed and
 * arms the next one, until length is reached and finish ends the motion. Running motions also
 * stand in one list, through which finishAllMotions reaches them. The list and the timeouts hold
 * bare pointers, so stop has to remove the motion from both before it can be destroyed.
 */
#include "PictureMotion.h"

#include "DisplayScale.h"
#include "Form.h"
#include "util/InputWatch.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<PictureMotion*> runningMotions;
MotionFrameWatcher frameWatcher = nullptr;

// Starts briskly and settles softly at the end (the cubic ease-out).
double easedFraction(double t)
{
    const double rest = 1.0 - t;
    // Half the time covers 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    return 1.0 - rest * rest * rest;
}

// The motion's clock time of frame index (1/60 s steps), in milliseconds.
long long frameTime(long long index)
{
    // Rounded up to a whole millisecond: frame 1 is due at (1000 + 59) / 60 = 17, frame 3 at 50.
    return (index * 1000 + motionFramesPerSecond - 1) / motionFramesPerSecond;
}

} // namespace

PictureMotion::PictureMotion(Form& onForm)
    : form(onForm)
{
}

PictureMotion::~PictureMotion()
{
    if (running) {
        stop();
        form.setOverlay({});
    }
}

void PictureMotion::add(const PictureMove& move)
{
    if (running)
        finish();
    if (move.picture)
        moves.push_back(move);
}

int PictureMotion::length() const
{
    int last = 0;
    for (const PictureMove& move : moves)
        last = std::max(last, move.startAt + move.duration);
    return last;
}

bool PictureMotion::positionAt(const PictureMove& move, int elapsed, Point& at)
{
    if (elapsed < move.appearAt || elapsed >= move.startAt + move.duration)
        return false;
    // The test keeps a zero duration from dividing by zero. With a longer one, the time before
    // startAt gives a negative fraction, which the clamp below turns into 0, so the picture waits
    // at its start point.
    double t = move.duration > 0 ? static_cast<double>(elapsed - move.startAt) / move.duration : 1;
    const double f = easedFraction(std::clamp(t, 0.0, 1.0));
    at.x = move.from.x + static_cast<int>(std::lround((move.to.x - move.from.x) * f));
    at.y = move.from.y + static_cast<int>(std::lround((move.to.y - move.from.y) * f));
    return true;
}

bool PictureMotion::start(MotionDone doneHandler, void* data)
{
    if (running)
        finish();
    done = doneHandler;
    doneData = data;
    frames = 0;
    // Setting an empty overlay doubles as the test for a back buffer. running is still false here,
    // so finish runs the handler but presents no frame.
    if (moves.empty() || length() <= 0 || !form.setOverlay({})) {
        moves.clear();
        finish();
        return false;
    }
    running = true;
    runningMotions.push_back(this);
    startedAt = monotonicMilliseconds();
    // The loop presents the first frame with the rest of what the caller
    // draws now.
    layFrameAt(0);
    scheduleNextFrame(startedAt);
    return true;
}

void PictureMotion::showFrameAt(int elapsed)
{
    layFrameAt(elapsed);
    form.presentFrame();
}

void PictureMotion::layFrameAt(int elapsed)
{
    std::vector<OverlayPicture> pictures;
    pictures.reserve(moves.size());
    for (const PictureMove& move : moves) {
        Point at;
        if (!positionAt(move, elapsed, at))
            continue;
        // The picture at the size its place would give it there.
        const SizedPicture sized = serverImageAt(&form, move.picture, at.x, at.y);
        OverlayPicture picture;
        picture.pixmap = sized.pixmap;
        picture.x = toDevice(at.x);
        picture.y = toDevice(at.y);
        picture.width = sized.width;
        picture.height = sized.height;
        pictures.push_back(picture);
    }
    form.setOverlay(std::move(pictures));
    ++frames;
}

void PictureMotion::scheduleNextFrame(long long now)
{
    const long long elapsed = now - startedAt;
    // The division drops the fraction, so adding 1 gives a step still to come: at 40 ms, 40 * 60 /
    // 1000 + 1 = 3, which is due at 50, a wait of 10 ms. Steps that a late frame has missed are
    // skipped.
    long long index = elapsed * motionFramesPerSecond / 1000 + 1;
    while (frameTime(index) <= elapsed)
        ++index;
    addLoopTimeout(static_cast<int>(frameTime(index) - elapsed), frameDue, this);
}

void PictureMotion::frameDue(void* data)
{
    PictureMotion* motion = static_cast<PictureMotion*>(data);
    if (!motion->running)
        return;
    const long long now = monotonicMilliseconds();
    const long long elapsed = now - motion->startedAt;
    if (elapsed >= motion->length()) {
        motion->finish();
        return;
    }
    motion->showFrameAt(static_cast<int>(elapsed));
    if (frameWatcher)
        frameWatcher(*motion, static_cast<int>(elapsed));
    // The clock is read again so that the time spent drawing this frame is taken off the wait.
    motion->scheduleNextFrame(monotonicMilliseconds());
}

void PictureMotion::stop()
{
    running = false;
    removeLoopTimeout(frameDue, this);
    runningMotions.erase(
        std::remove(runningMotions.begin(), runningMotions.end(), this), runningMotions.end());
}

// The end state is drawn underneath while the pictures still lie over it, so
// the frame that takes them away already shows where they went.
void PictureMotion::finish()
{
    const bool wasRunning = running;
    if (running)
        stop();
    moves.clear();
    // Handler and data are taken out before the call, so a finish reached from inside the handler
    // cannot run it a second time.
    MotionDone handler = done;
    void* data = doneData;
    done = nullptr;
    doneData = nullptr;
    if (handler)
        handler(data);
    if (wasRunning) {
        form.setOverlay({});
        form.presentFrame();
    }
}

void setMotionFrameWatcher(MotionFrameWatcher watcher)
{
    frameWatcher = watcher;
}

void finishAllMotions()
{
    // finish takes the motion out of the list through stop, so the front is read anew on each pass
    // instead of being iterated over.
    while (!runningMotions.empty())
        runningMotions.front()->finish();
}

bool anyMotionRunning()
{
    return !runningMotions.empty();
}
