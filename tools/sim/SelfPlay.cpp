#include "SelfPlay.h"

#include <string>
#include <vector>

#include "rules/Cards.h"
#include "rules/ExpertPlayer.h"
#include "rules/SeatPlayer.h"
#include "rules/StrongPlayer.h"
#include "util/Random.h"

// Far more steps than a hand needs (40 cards and at most 10 collections): a
// hand that does not end within them has stopped making progress.
const long stepLimitPerHand = 200;

SelfPlay::SelfPlay(const SimOptions& options, std::FILE* output)
    : options(options)
    , output(output)
{
    if (options.opponents == Opponents::Strong)
        for (Seat seat = 1; seat < humanSeat; ++seat)
            game.setPlayer(seat, lookAheadPlayer());
    else if (options.opponents == Opponents::Expert)
        for (Seat seat = 1; seat < humanSeat; ++seat)
            game.setPlayer(seat, expertPlayer(options.chains));
}

int SelfPlay::humanPlace() const
{
    int firstSlot = firstSlotOf(humanSeat);
    if (options.player == HumanPlayer::Strategy)
        return game.placeOfCard(humanSeat, game.chooseCard());
    if (options.player == HumanPlayer::Strong)
        return game.placeOfCard(humanSeat, strongCardFor(game));
    if (options.player == HumanPlayer::Expert)
        return game.placeOfCard(humanSeat, expertCardFor(game, options.chains));
    std::vector<int> legal;
    for (int place = firstSlot; place < firstSlot + handSize; ++place) {
        if (game.inHand[place]
            && game.isLegal(humanSeat, game.handCards[place]) == PlayVerdict::Allowed)
            legal.push_back(place);
    }
    if (legal.empty())
        return -1;
    if (options.player == HumanPlayer::Random)
        return legal[randomInRange(0, static_cast<int>(legal.size()) - 1)];
    return legal.front();
}

// Lines are collected in a string and written in large blocks: a long run
// writes millions of them.
void SelfPlay::writeChange(const TableChange& change)
{
    writer.appendChange(line, change, game);
    if (change.handScored) {
        ++hands;
        for (int seat = 0; seat < seatCount; ++seat)
            pointSums[seat] += change.handPoints[seat];
    }
    if (line.size() >= 60000)
        flush();
}

void SelfPlay::flush()
{
    std::fwrite(line.data(), 1, line.size(), output);
    line.clear();
}

bool SelfPlay::playHand()
{
    for (long steps = 0; game.handInProgress; ++steps) {
        if (steps > stepLimitPerHand)
            return false;
        if (game.seatToPlay == humanSeat) {
            writeChange(game.humanCardClicked(humanPlace()));
            continue;
        }
        // The pause before a computer action only counts ticks; skip to its
        // last tick so that the step acts at once.
        game.tickCount = ticksPerAction;
        writeChange(game.stepGame());
    }
    return true;
}

bool SelfPlay::playMatch()
{
    // Each match of a seeded run has a seed of its own, so that match k
    // starts from the same deal whoever plays, and a run of seed S + k
    // repeats the matches of seed S from match k on.
    if (options.seeded)
        seedRandom(options.seed + static_cast<unsigned>(matchNumber));
    ++matchNumber;
    TableChange change = game.startMatch();
    writeChange(change);
    while (!change.matchEnded) {
        if (!playHand()) {
            flush();
            return false;
        }
        change = game.continueAfterHand();
        writeChange(change);
    }
    if (change.result == MatchResult::Won)
        ++humanWins;
    countWinners();
    return true;
}

// A seat wins a match when no other seat ends with fewer points; for seat 4
// this is the game's own verdict.
void SelfPlay::countWinners()
{
    for (int seat = 0; seat < seatCount; ++seat) {
        bool lowest = true;
        for (int other = 0; other < seatCount; ++other)
            lowest = lowest && game.matchTotals[seat] <= game.matchTotals[other];
        matchesWon[seat] += lowest ? 1 : 0;
    }
}

void SelfPlay::writeSummary(double seconds)
{
    flush();
    std::fprintf(output,
        "{\"type\":\"summary\",\"matches\":%ld,\"hands\":%ld,\"humanWins\":%ld,\"meanPoints\":[",
        matchNumber, hands, humanWins);
    for (int seat = 0; seat < seatCount; ++seat) {
        double mean = hands > 0 ? pointSums[seat] / static_cast<double>(hands) : 0.0;
        std::fprintf(output, seat == 0 ? "%.4f" : ",%.4f", mean);
    }
    std::fprintf(output, "],\"matchesWon\":[%ld,%ld,%ld,%ld],\"seconds\":%.3f}\n", matchesWon[0],
        matchesWon[1], matchesWon[2], matchesWon[3], seconds);
}
