// A network table without a window: the engine, the host's door and the
// network match, stepped by a loop timeout at a fixed pace. Seats nobody
// takes (the host's seat 4 included) are played by the rule system. Plays
// the asked number of matches, each started once enough people sit or the
// wait is over, and continues after every hand by itself.
#pragma once

#include <string>

#include "net/HostMatch.h"
#include "net/TableHost.h"
#include "rules/GameState.h"

struct HeadlessOptions {
    std::string bindAddress = "";
    int port = TableHost::defaultPort;
    std::string code;
    int paceMilliseconds = 1200;
    int waitForPeople = 0;
    int waitSeconds = 30;
    int matches = 1;
};

class HeadlessTable {
public:
    explicit HeadlessTable(const HeadlessOptions& options);
    bool open(std::string& failure);
    // Runs the loop until the matches are played or stop() is called.
    void run();
    void stop();
    int port() const { return host.port(); }
    int handsPlayed() const { return hands; }
    int matchesPlayed() const { return matchesDone; }

private:
    static void onSeatTaken(int seat, void* data);
    static void onSeatLeft(int seat, void* data);
    static void onPlayAsked(int seat, int card, void* data);
    static void onStep(void* data);
    static void onStartWait(void* data);
    void show(const TableChange& change);
    void startMatch();
    int people() const;

    HeadlessOptions options;
    GameState game;
    TableHost host;
    HostMatch match;
    bool running = true;
    bool waitingToStart = true;
    long long startDeadline = 0;
    int pauseTicks = 0;
    int hands = 0;
    int matchesDone = 0;
};
