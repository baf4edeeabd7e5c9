// Cost of the table's repaints inside the program, on the X server of
// DISPLAY: one full repaint (what every Expose does) and one computer move (a
// card leaves its fan, the fan closes over the gap, the card shows on the
// trick place). Each iteration ends with XSync, so the server's drawing is
// counted as well. `--scale N` (before the benchmark's own options) draws the
// table at display scale N. `--repaints N` runs no benchmark: it makes N full
// repaints, each followed by XSync, and prints the X requests of one
// (requests_per_repaint=, the XSync's own request not counted); bench.sh
// runs it under strace to count the system calls. Run by
// tools/bench/bench.sh, never by ctest.
#include <benchmark/benchmark.h>

#include "controls/PanelChildren.h"
#include "table/FormMain.h"
#include "rules/Legality.h"
#include "controls/MyImage.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/EventLoop.h"
#include "toolkit/Timer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            setDisplayScale(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repaints") == 0 && i + 1 < argc)
            repaints = std::atoi(argv[++i]);
        else
            argv[kept++] = argv[i];
    }
    if (repaints >= 0)
        return countRepaints(repaints);
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
