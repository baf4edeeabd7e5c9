/*
 * Drives network matches from one event loop, without a window. run() arms onStartWait, which
 * looks again every 50 ms until enough people sit or the deadline passes; startMatch() then arms
 * onStep, which arms itself again after each tick while running is true. Changes made by the game
 * and plays asked over the network both end in show(), which announces them and counts hands and
 * matches. Setting running to false is what ends the loop.
 */
#include "HeadlessTable.h"

#include "util/InputWatch.h"

#include <cstdio>

namespace {

// The handlers are plain function pointers, so the table's address travels in data and the static
// members cast it back. The table must therefore stay at one address while the host can call it.
HostHandlers handlersFor(void* table, void (*taken)(int, void*), void (*left)(int, void*),
    void (*asked)(int, int, void*))
{
    HostHandlers handlers;
    handlers.seatTaken = taken;
    handlers.seatLeft = left;
    handlers.playAsked = asked;
    handlers.data = table;
    return handlers;
}

// The hand panel stays this many steps before the next deal.
const int pauseSteps = 3;

} // namespace

// Members are built in declaration order, so game has to stay declared before match, which is
// built on it.
HeadlessTable::HeadlessTable(const HeadlessOptions& tableOptions)
    : options(tableOptions)
    , host(handlersFor(this, onSeatTaken, onSeatLeft, onPlayAsked))
    , match(game, ruleSystemPlayer())
{
    game.setPlayer(TableHost::hostSeat, ruleSystemPlayer());
    StepPace pace;
    pace.actionTick = 1;
    game.setPace(pace);
    for (int seat = 1; seat <= 3; ++seat)
        host.setSeatName(seat, "PC " + std::to_string(seat));
    host.setSeatName(TableHost::hostSeat, "Host");
}

bool HeadlessTable::open(std::string& failure)
{
    return host.open(options.bindAddress, options.port, options.code, failure);
}

int HeadlessTable::people() const
{
    int count = 0;
    for (int seat = 1; seat <= 3; ++seat)
        count += host.isPerson(seat) ? 1 : 0;
    return count;
}

void HeadlessTable::run()
{
    startDeadline = monotonicMilliseconds() + options.waitSeconds * 1000LL;
    addLoopTimeout(0, onStartWait, this);
    while (running)
        runInputWatchesOnce(-1);
    // Either timeout may still be pending, depending on when stop() came. Removing both keeps a
    // game step from running in the closing rounds below.
    removeLoopTimeout(onStep, this);
    removeLoopTimeout(onStartWait, this);
    host.closeTable();
    // The last lines (bye) go out before the program ends.
    for (int i = 0; i < 20 && runInputWatchesOnce(10); ++i) { }
}

void HeadlessTable::stop()
{
    running = false;
}

void HeadlessTable::onStartWait(void* data)
{
    HeadlessTable* table = static_cast<HeadlessTable*>(data);
    if (table->people() >= table->options.waitForPeople || monotonicMilliseconds() >= table->startDeadline) {
        table->startMatch();
        return;
    }
    addLoopTimeout(50, onStartWait, table);
}

void HeadlessTable::startMatch()
{
    // Cleared before show(), which may set it again.
    waitingToStart = false;
    show(game.startMatch());
    addLoopTimeout(options.paceMilliseconds, onStep, this);
}

void HeadlessTable::onSeatTaken(int seat, void* data)
{
    HeadlessTable* table = static_cast<HeadlessTable*>(data);
    table->match.seatTaken(table->host, seat);
}

void HeadlessTable::onSeatLeft(int seat, void* data)
{
    HeadlessTable* table = static_cast<HeadlessTable*>(data);
    table->match.seatLeft(table->host, seat);
}

void HeadlessTable::onPlayAsked(int seat, int card, void* data)
{
    HeadlessTable* table = static_cast<HeadlessTable*>(data);
    table->show(table->match.played(table->host, seat, card));
}

void HeadlessTable::show(const TableChange& change)
{
    match.announce(host, change);
    // hands is not reset between matches: after matches of 5 and 6 hands the printed counts are 5
    // and 11.
    if (change.handScored) {
        ++hands;
        pauseTicks = pauseSteps;
    }
    if (change.matchEnded) {
        ++matchesDone;
        std::printf("{\"type\":\"match\",\"number\":%d,\"hands\":%d,\"totals\":[%d,%d,%d,%d]}\n", matchesDone,
            hands, game.matchTotals[0], game.matchTotals[1], game.matchTotals[2], game.matchTotals[3]);
        std::fflush(stdout);
        if (matchesDone >= options.matches)
            running = false;
        else
            waitingToStart = true;
    }
}

void HeadlessTable::onStep(void* data)
{
    HeadlessTable* table = static_cast<HeadlessTable*>(data);
    if (!table->running)
        return;
    if (table->waitingToStart) {
        // startMatch() arms the next step itself, so returning here keeps a single chain of steps.
        table->startMatch();
        return;
    }
    // With pauseTicks at 3, two ticks only count down to 2 and 1, and the third reaches 0 and
    // continues. If a hand is already in progress at 0, that same tick steps the game instead.
    if (table->pauseTicks > 0 && --table->pauseTicks == 0 && !table->game.handInProgress) {
        table->match.announceContinue(table->host);
        table->show(table->game.continueAfterHand());
    } else if (table->pauseTicks == 0) {
        table->show(table->game.stepGame());
    }
    if (table->running)
        addLoopTimeout(table->options.paceMilliseconds, onStep, table);
}
