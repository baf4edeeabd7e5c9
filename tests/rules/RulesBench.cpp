// Benchmarks of the rules: one strategy decision, one whole match and the
// decision time of the look-ahead player. Built as rules_bench; not a test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/Strategy.h"
#include "rules/StrongPlayer.h"
#include "util/Random.h"

// The snapshots the computer seats decide on during a few seeded matches.
static std::vector<SeatView> collectViews()
{
    std::vector<SeatView> views;
    seedRandom(5);
    GameState state;
    for (int match = 0; match < 20; ++match) {
        TableChange change = state.startMatch();
        while (!change.matchEnded) {
            while (state.handInProgress) {
                if (state.seatToPlay != humanSeat && !state.trickComplete)
                    views.push_back(state.viewFor(state.seatToPlay));
                int seat = state.seatToPlay;
                if (seat == humanSeat) {
                    state.humanCardClicked(state.placeOfCard(seat, state.chooseCard()));
                } else {
                    state.tickCount = ticksPerAction;
                    state.stepGame();
                }
            }
            change = state.continueAfterHand();
        }
    }
    return views;
}

static void BM_chooseCard(benchmark::State& bench)
{
    std::vector<SeatView> views = collectViews();
    size_t next = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(chooseCard(views[next]));
        next = next + 1 == views.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_chooseCard);

// One match from START to its end, the human seat played by the strategy and
// the computer seats by the turn step (each pause skipped to its last tick).
static void BM_wholeMatch(benchmark::State& bench)
{
    seedRandom(9);
    GameState state;
    long hands = 0;
    for (auto _ : bench) {
        TableChange change = state.startMatch();
        while (!change.matchEnded) {
            while (state.handInProgress) {
                if (state.seatToPlay == humanSeat) {
                    state.humanCardClicked(state.placeOfCard(humanSeat, state.chooseCard()));
                } else {
                    state.tickCount = ticksPerAction;
                    state.stepGame();
                }
            }
            ++hands;
            change = state.continueAfterHand();
        }
    }
    bench.counters["hands/match"]
        = benchmark::Counter(static_cast<double>(hands) / bench.iterations());
}
BENCHMARK(BM_wholeMatch);

// An idle tick of the turn step while the human is to play.
static void BM_idleTick(benchmark::State& bench)
{
    GameState state;
    state.handInProgress = true;
    state.seatToPlay = humanSeat;
    for (auto _ : bench)
        benchmark::DoNotOptimize(state.stepGame());
}
BENCHMARK(BM_idleTick);

// Every decision of the look-ahead player in seat 4 over 200 seeded matches
// against the rule system, each timed alone: the median and the 99th
// percentile, which must stay far below the table's 30 ms step.
static void BM_strongDecisionTimes(benchmark::State& bench)
{
    std::vector<double> times;
    for (auto _ : bench) {
        times.clear();
        GameState state;
        for (unsigned match = 0; match < 200; ++match) {
            seedRandom(1000 + match);
            TableChange change = state.startMatch();
            while (!change.matchEnded) {
                while (state.handInProgress) {
                    if (state.seatToPlay != humanSeat) {
                        state.tickCount = ticksPerAction;
                        state.stepGame();
                        continue;
                    }
                    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
                    int card = strongCardFor(state);
                    std::chrono::duration<double, std::milli> spent
                        = std::chrono::steady_clock::now() - start;
                    times.push_back(spent.count());
                    state.humanCardClicked(state.placeOfCard(humanSeat, card));
                }
                change = state.continueAfterHand();
            }
        }
    }
    std::sort(times.begin(), times.end());
    bench.counters["decisions"] = static_cast<double>(times.size());
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["p99_ms"] = times[times.size() * 99 / 100];
    bench.counters["max_ms"] = times.back();
}
BENCHMARK(BM_strongDecisionTimes)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
