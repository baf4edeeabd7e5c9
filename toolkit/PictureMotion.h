// PictureMotion: pictures that move for a moment over a back-buffered form
// (Form::setBackBuffered), such as a card gliding to its place. Each move
// has a picture, a start and an end point in the form's logical
// coordinates and three times in milliseconds from the start of the
// motion: when the picture appears (at its start point), when it begins to
// move, and how long it moves; it is gone when it arrives. The pictures are
// laid over the frames (Form::setOverlay), so the children keep drawing
// underneath and nothing they draw is disturbed.
//
// Frames come about 60 times a second from one-shot loop timeouts
// (util/InputWatch.h), each placed at the next 1/60 s step of the motion's
// clock, so a late frame shows where the pictures are by then and nothing
// runs while no motion does. finish ends the motion at once, as if its time
// were up: the done handler runs (it draws the end state underneath), then
// the pictures go, in one frame. The event loop finishes every running
// motion before it handles a key or a button press (finishAllMotions), so
// input always meets the table at rest.
//
// A motion on a form without a back buffer shows nothing and ends at once
// (start runs the done handler and returns false).
#pragma once

#include "toolkit/Geometry.h"
#include "toolkit/ServerImage.h"

#include <vector>

class Form;

struct PictureMove {
    ServerImage* picture = nullptr;
    Point from;
    Point to;
    int appearAt = 0;
    int startAt = 0;
    int duration = 0;
};

using MotionDone = void (*)(void* data);

// The motion's frame rate.
constexpr int motionFramesPerSecond = 60;

class PictureMotion {
public:
    explicit PictureMotion(Form& form);
    // Ends a running motion without its done handler (the owner is going).
    ~PictureMotion();
    PictureMotion(const PictureMotion&) = delete;
    PictureMotion& operator=(const PictureMotion&) = delete;

    // Moves for the next start; a running motion is finished first.
    void add(const PictureMove& move);
    // Begins the added moves now and lays their first frame, which the loop
    // presents with whatever else is drawn meanwhile; done(data)
    // runs when the last move has arrived, or at finish. False (and done
    // run at once) when there is nothing to move or no back buffer.
    bool start(MotionDone done, void* data);
    bool isRunning() const { return running; }
    // The end state at once.
    void finish();
    // Shows the frame at elapsed milliseconds of the motion (the timeouts
    // call it with the clock; tests and the bench with their own times).
    void showFrameAt(int elapsed);
    // The milliseconds from the start until the last move has arrived.
    int length() const;
    // Frames shown since the last start.
    int framesShown() const { return frames; }
    // Where a move's picture is at elapsed milliseconds (logical), and
    // whether it is shown then.
    static bool positionAt(const PictureMove& move, int elapsed, Point& at);

private:
    static void frameDue(void* data);
    void layFrameAt(int elapsed);
    void scheduleNextFrame(long long now);
    void stop();

    Form& form;
    std::vector<PictureMove> moves;
    bool running = false;
    long long startedAt = 0;
    int frames = 0;
    MotionDone done = nullptr;
    void* doneData = nullptr;
};

// Told of every frame that a running motion's clock shows, just after it was
// copied to the window; for the bench and tools that time the frames. Null
// by default.
using MotionFrameWatcher = void (*)(const PictureMotion& motion, int elapsed);
void setMotionFrameWatcher(MotionFrameWatcher watcher);

// Finishes every running motion (their end states at once); the event loop
// calls it before it handles a key or a button press.
void finishAllMotions();
// True while any motion runs.
bool anyMotionRunning();
