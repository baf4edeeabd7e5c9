// Cost of the table's repaints inside the program, on the X server of
// DISPLAY: one full repaint (what every Expose does) and one computer move (a
// card leaves its fan, the fan closes over the gap, the card shows on the
// trick place). Each iteration ends with XSync, so the server's drawing is
// counted as well. `--scale N` (before the benchmark's own options) draws the
// table at display scale N. `--repaints N` runs no benchmark: it makes N full
// repaints, each followed by XSync, and prints the X requests of one
// (requests_per_repaint=, the XSync's own request not counted); bench.sh
// runs it under strace to count the system calls. `--frames N` runs no
// benchmark either: with "Animate cards" on it plays N computer moves (the
// glides, and the slides of the tricks they complete) in real time through
// the loop's own frame timeouts, waits for each frame on the server (XSync)
// and prints the frames shown, those that came more than half a frame late
// (dropped at 60 a second), the largest gap between two frames and the
// program's CPU per frame. The benchmarks moveFrame and slideFrame time one
// frame of a glide and of a slide. Run by tools/bench/bench.sh, never by
// ctest.
#include <benchmark/benchmark.h>

#include "controls/PanelChildren.h"
#include "table/FormMain.h"
#include "rules/Legality.h"
#include "controls/MyImage.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/EventLoop.h"
#include "toolkit/PictureMotion.h"
#include "toolkit/Timer.h"
#include "util/InputWatch.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <ctime>
#include <vector>

namespace {

DisplayConnection* connection = nullptr;

// The table after its first paint, its step timer stopped so that only the
// benchmark moves the game; null when no X server answers.
FormMain* benchTable()
{
    static FormMain* table = nullptr;
    static bool tried = false;
    if (tried)
        return table;
    tried = true;
    connection = new DisplayConnection("Velmarino - benchmark");
    if (connection->hasFailed())
        return nullptr;
    table = new FormMain(connection, "Velmarino - benchmark");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!table->getAboutBannerPicture() && std::chrono::steady_clock::now() < deadline) {
        XSync(connection->getDisplay(), False);
        processPendingEvents(table);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    table->getStepTimer()->stop();
    // The repaint benchmarks draw straight to the window, as the table does
    // with its cards still; movingTable turns the moves on.
    GameOptions still = table->getOptions();
    still.animateCards = false;
    table->applyOptions(still);
    return table;
}

void sync()
{
    XSync(connection->getDisplay(), False);
}

// Plays the human's first allowed card, or starts a match when none runs.
void humanTurn(FormMain* table)
{
    GameState& game = table->getGame();
    for (int place = 30; place < 40; ++place)
        if (game.inHand[place] && game.isLegal(4, game.handCards[place]) == PlayVerdict::Allowed) {
            table->cardPressed(table->getCardView(place));
            return;
        }
}

// Moves the game on until the next tick is a computer seat playing a card.
void untilComputerCard(FormMain* table)
{
    GameState& game = table->getGame();
    for (int step = 0; step < 10000; ++step) {
        if (!game.handInProgress) {
            if (table->getHandPanel()->isVisible())
                table->continueAfterHand();
            else
                table->startMatch();
        } else if (game.seatToPlay == 4) {
            humanTurn(table);
        } else if (!game.trickComplete && game.tickCount == ticksPerAction) {
            return;
        } else {
            table->timerTick();
        }
    }
}

void fullRepaint(benchmark::State& state)
{
    FormMain* table = benchTable();
    if (!table) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        table->paint();
        sync();
    }
}
BENCHMARK(fullRepaint)->Unit(benchmark::kMicrosecond);

void computerMove(benchmark::State& state)
{
    FormMain* table = benchTable();
    if (!table) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        untilComputerCard(table);
        sync();
        state.ResumeTiming();
        table->timerTick();
        sync();
    }
}
BENCHMARK(computerMove)->Unit(benchmark::kMicrosecond);

// The table with its cards moving.
FormMain* movingTable()
{
    FormMain* table = benchTable();
    if (table && !table->getOptions().animateCards) {
        GameOptions chosen = table->getOptions();
        chosen.animateCards = true;
        table->applyOptions(chosen);
        for (int i = 0; i < 50; ++i) {
            sync();
            processPendingEvents(table);
        }
    }
    return table;
}

// Plays until a computer card glides, or a trick slides, and the motion runs.
PictureMotion& untilMotion(FormMain* table)
{
    CardMoves& moves = table->getCardMoves();
    for (int step = 0; step < 100 && !moves.isMoving(); ++step) {
        untilComputerCard(table);
        table->timerTick();
    }
    return moves.getMotion();
}

// One frame of a running glide (or slide), the time on its clock stepping by
// a frame; a new move when the last one is over.
void runFrames(benchmark::State& state, bool slide)
{
    FormMain* table = movingTable();
    if (!table) {
        state.SkipWithError("no X display");
        return;
    }
    int elapsed = cardMoveMilliseconds;
    PictureMotion* motion = nullptr;
    for (auto _ : state) {
        if (elapsed >= cardMoveMilliseconds) {
            state.PauseTiming();
            for (int tries = 0; tries < 40; ++tries) {
                table->getCardMoves().finish();
                motion = &untilMotion(table);
                // A slide is the motion that starts with four cards on it.
                const std::array<Card, seatCount>& trick = table->getGame().trickCards;
                const bool isSlide
                    = std::all_of(trick.begin(), trick.end(), [](Card card) { return card == 0; });
                if (isSlide == slide)
                    break;
            }
            sync();
            elapsed = 0;
            state.ResumeTiming();
        }
        motion->showFrameAt(elapsed);
        sync();
        elapsed += 1000 / motionFramesPerSecond;
    }
    table->getCardMoves().finish();
}

void moveFrame(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(moveFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void slideFrame(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(slideFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

struct FrameTimes {
    std::vector<long long> microseconds;
    long long serverWait = 0;
};
FrameTimes* frameTimes = nullptr;

long long nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each frame is waited for on the server, so its time is when it was shown.
void frameShown(const PictureMotion&, int)
{
    const long long before = nowMicroseconds();
    sync();
    const long long after = nowMicroseconds();
    frameTimes->serverWait += after - before;
    frameTimes->microseconds.push_back(after);
}

double processCpuMicroseconds()
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1e6 + cpu.tv_nsec / 1e3;
}

// N moves in real time, their frames paced by the loop's timeouts.
int countFrames(int moves)
{
    FormMain* table = movingTable();
    if (!table) {
        std::fprintf(stderr, "table_bench: no X display\n");
        return 1;
    }
    FrameTimes times;
    frameTimes = &times;
    setMotionFrameWatcher(frameShown);
    const long long frameMicroseconds = 1000000 / motionFramesPerSecond;
    long long dropped = 0, largestGap = 0, frames = 0;
    double cpu = 0;
    for (int move = 0; move < moves; ++move) {
        PictureMotion& motion = untilMotion(table);
        processPendingEvents(table);
        sync();
        times.microseconds.assign(1, nowMicroseconds());
        const double cpuBefore = processCpuMicroseconds();
        while (motion.isRunning()) {
            runInputWatchesOnce(millisecondsToNextTimeout());
            processPendingEvents(table);
        }
        cpu += processCpuMicroseconds() - cpuBefore;
        // The last frame is the end state, shown when the motion ends.
        sync();
        times.microseconds.push_back(nowMicroseconds());
        for (size_t i = 1; i < times.microseconds.size(); ++i) {
            const long long gap = times.microseconds[i] - times.microseconds[i - 1];
            largestGap = std::max(largestGap, gap);
            if (gap > frameMicroseconds * 3 / 2)
                dropped += (gap + frameMicroseconds / 2) / frameMicroseconds - 1;
        }
        frames += static_cast<long long>(times.microseconds.size()) - 1;
    }
    setMotionFrameWatcher(nullptr);
    std::printf("moves=%d frames=%lld dropped=%lld largest_gap_ms=%.1f cpu_per_frame_us=%.0f "
                "server_wait_per_frame_us=%.0f\n",
        moves, frames, dropped, largestGap / 1000.0, frames ? cpu / frames : 0.0,
        frames ? double(times.serverWait) / frames : 0.0);
    return 0;
}

// N full repaints, each waited for; the requests of one on standard output.
int countRepaints(int count)
{
    FormMain* table = benchTable();
    if (!table) {
        std::fprintf(stderr, "table_bench: no X display\n");
        return 1;
    }
    Display* display = connection->getDisplay();
    sync();
    unsigned long before = NextRequest(display);
    for (int i = 0; i < count; ++i) {
        table->paint();
        sync();
    }
    unsigned long requests = NextRequest(display) - before;
    std::printf("requests_per_repaint=%.1f\n", count > 0 ? double(requests) / count - 1 : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The scale and the repaint count are taken out of the arguments before
    // the benchmark sees them.
    int kept = 1;
    int repaints = -1;
    int moves = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            setDisplayScale(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repaints") == 0 && i + 1 < argc)
            repaints = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            moves = std::atoi(argv[++i]);
        else
            argv[kept++] = argv[i];
    }
    if (repaints >= 0)
        return countRepaints(repaints);
    if (moves >= 0)
        return countFrames(moves);
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
