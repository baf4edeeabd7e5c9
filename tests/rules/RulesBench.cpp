// Benchmarks of the rules: one strategy decision, one whole match, the cost
// of a card played in a rollout and the decision times of the rule system,
// the look-ahead player and the expert. Built as rules_bench; not a test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "rules/Strategy.h"
#include "rules/ExpertPlayer.h"
#include "rules/StrongPlayer.h"
#include "rules/TablePosition.h"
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

// Positions of seeded hands after each trick, for the rollouts.
static std::vector<GameState> collectPositions()
{
    std::vector<GameState> positions;
    seedRandom(7);
    GameState state;
    for (int hand = 0; hand < 200; ++hand) {
        state.dealCards();
        state.showDeal();
        state.handInProgress = true;
        TableChange change;
        while (state.cardsLeft > 0) {
            if (state.cardsLeft % seatCount == 0)
                positions.push_back(state);
            state.playCard(state.placeOfCard(state.seatToPlay, state.chooseCard()));
            TrickView trick = state.readTrick();
            if (trick.count < seatCount) {
                state.seatToPlay = state.seatToPlay % seatCount + 1;
            } else {
                state.resolveTrick(trick, change);
                state.ledSuit = noSuit;
            }
        }
    }
    return positions;
}

// A rollout on the table's state, as the look-ahead player played them
// before the card masks: every seat by the rule system to the end of the
// hand; the time per card played.
static void BM_rolloutOnTable(benchmark::State& bench)
{
    std::vector<GameState> positions = collectPositions();
    size_t next = 0;
    long cards = 0;
    TableChange change;
    for (auto _ : bench) {
        GameState work = positions[next];
        next = next + 1 == positions.size() ? 0 : next + 1;
        while (work.cardsLeft > 0) {
            work.playCard(work.placeOfCard(work.seatToPlay, work.chooseCard()));
            TrickView trick = work.readTrick();
            if (trick.count < seatCount) {
                work.seatToPlay = work.seatToPlay % seatCount + 1;
            } else {
                work.resolveTrick(trick, change);
                work.ledSuit = noSuit;
            }
            ++cards;
        }
        benchmark::DoNotOptimize(work.lastTrickWinner);
    }
    bench.counters["ns_per_card"] = benchmark::Counter(static_cast<double>(cards),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_rolloutOnTable);

// The same rollouts on card-mask positions, as the look-ahead players play
// them now.
static void BM_rolloutOnPositions(benchmark::State& bench)
{
    std::vector<TablePosition> positions;
    for (const GameState& state : collectPositions())
        positions.push_back(positionOf(state));
    size_t next = 0;
    long cards = 0;
    for (auto _ : bench) {
        TablePosition work = positions[next];
        next = next + 1 == positions.size() ? 0 : next + 1;
        while (work.cardsLeft > 0) {
            work.play(work.ruleBit());
            ++cards;
        }
        benchmark::DoNotOptimize(work.scores());
    }
    bench.counters["ns_per_card"] = benchmark::Counter(static_cast<double>(cards),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_rolloutOnPositions);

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

// The CPU time of this thread in milliseconds: a decision's own cost, not
// the time a busy machine keeps it waiting.
static double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The wall clock in milliseconds: what a player waits, whatever threads a
// decision uses.
static double wallMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Every decision of a player in seat 4 over 200 seeded matches against the
// rule system, each timed alone in CPU time on one core: the median, the
// 99th percentile and the longest, which must stay far below the table's
// 30 ms step.
static void decisionTimes(benchmark::State& bench, int (*player)(const GameState&))
{
    std::vector<double> times;
    std::vector<double> walls;
    for (auto _ : bench) {
        times.clear();
        walls.clear();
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
                    double start = threadMilliseconds();
                    double wallStart = wallMilliseconds();
                    int card = player(state);
                    times.push_back(threadMilliseconds() - start);
                    walls.push_back(wallMilliseconds() - wallStart);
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
    std::sort(walls.begin(), walls.end());
    bench.counters["wall_median_ms"] = walls[walls.size() / 2];
    bench.counters["wall_p99_ms"] = walls[walls.size() * 99 / 100];
    bench.counters["wall_max_ms"] = walls.back();
}

static int ruleCardFor(const GameState& state)
{
    return state.chooseCard();
}

static void BM_ruleDecisionTimes(benchmark::State& bench)
{
    decisionTimes(bench, ruleCardFor);
}
BENCHMARK(BM_ruleDecisionTimes)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_strongDecisionTimes(benchmark::State& bench)
{
    decisionTimes(bench, strongCardFor);
}
BENCHMARK(BM_strongDecisionTimes)->Iterations(1)->Unit(benchmark::kSecond);

static int expertCard(const GameState& state)
{
    return expertCardFor(state);
}

static int expertCardOnTwoCores(const GameState& state)
{
    return expertCardFor(state, 2);
}

static void BM_expertDecisionTimes(benchmark::State& bench)
{
    decisionTimes(bench, expertCard);
}
BENCHMARK(BM_expertDecisionTimes)->Iterations(1)->Unit(benchmark::kSecond);

// Two chains in two threads: the wall times are the figures to hold against
// the one-chain expert's on a machine with two free cores.
static void BM_expertTwoChainDecisionTimes(benchmark::State& bench)
{
    decisionTimes(bench, expertCardOnTwoCores);
}
BENCHMARK(BM_expertTwoChainDecisionTimes)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
