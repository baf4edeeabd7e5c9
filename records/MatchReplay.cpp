/*
 * Rebuilds a match by feeding its record, line by line, to the game's own rules. replayMatch cuts
 * the text at each line end, parses the line and hands it to a Replayer, which sends it to the
 * handler for its type; the handler checks it against the GameState, makes the same move there and
 * compares the outcome. The first refusal ends the replay with the line's number.
 * takeUpReplayedMatch then moves a rebuilt match into the running table.
 */
#include "MatchReplay.h"

#include <algorithm>
#include <vector>

#include "RecordEvent.h"
#include "rules/Deck.h"
#include "util/Strings.h"

namespace {

class Replayer {
public:
    explicit Replayer(GameState& game)
        : game(game)
    {
        // Every fourth card waits on the table for its trick line, whoever
        // played it; the step then collects it as the rules do.
        StepPace pace;
        pace.keepPersonTrick = true;
        game.setPace(pace);
    }

    // Applies one event; false with problem set when the rules do not allow it.
    bool apply(const RecordEvent& event);
    bool ended() const { return matchEnded; }

    std::string problem;
    long match = 0;
    int hand = 0;
    std::array<int, 4> lastHandPoints {};

private:
    // Returns false so that a handler can store its reason and refuse in one statement;
    // replayMatch passes problem on with the line number.
    bool refuse(const std::string& why)
    {
        problem = why;
        return false;
    }
    bool deal(const RecordEvent& event);
    bool play(const RecordEvent& event);
    bool trick(const RecordEvent& event);
    bool handScore(const RecordEvent& event);
    bool matchEnd(const RecordEvent& event);
    // One step with its pause already over.
    TableChange stepNow();

    // The caller's object, changed in place, so a refusal halfway leaves it at the last event
    // applied.
    GameState& game;
    bool started = false;
    // The last trick of the hand was taken and scored; the hand line must
    // follow, and the next deal or the end only after it.
    bool handScoreDue = false;
    // True from an accepted hand line until the next deal. Both a later deal and the match end ask
    // for it, so neither can skip the hand line.
    bool handScoreRead = false;
    bool matchEnded = false;
};

bool isDealtDeck(const std::array<int, 40>& deck)
{
    // Indexed by card number from 1, hence 41 places for 40 cards. The range test must stay before
    // the lookup, since card is the index.
    std::array<bool, 41> seen {};
    for (int card : deck) {
        if (card < 1 || card > cardCount || seen[card])
            return false;
        seen[card] = true;
    }
    return !needsRedeal(std::vector<int>(deck.begin(), deck.end()));
}

bool Replayer::apply(const RecordEvent& event)
{
    if (matchEnded)
        return refuse("an event after the end of the match");
    // Match leaves the switch for the return at the end, so the function returns a value on every
    // path.
    switch (event.type) {
    case RecordEventType::Deal:
        return deal(event);
    case RecordEventType::Play:
        return play(event);
    case RecordEventType::Trick:
        return trick(event);
    case RecordEventType::Hand:
        return handScore(event);
    case RecordEventType::Match:
        break;
    }
    return matchEnd(event);
}

// The rules deal a shuffled deck; the replay then lays the recorded one in
// its place through the same deal.
bool Replayer::deal(const RecordEvent& event)
{
    if (!isDealtDeck(event.deck))
        return refuse("a deck that is not a dealt deck");
    // The first deal may carry any match number the parser accepts, and it fixes that number for
    // the record. After hand 3 of match 7, the one deal accepted is match 7, hand 4.
    if (!started) {
        if (event.hand != 1)
            return refuse("the match does not begin with its first hand");
        game.startMatch();
        match = event.match;
        started = true;
    } else {
        if (event.match != match || event.hand != hand + 1)
            return refuse("a deal out of order");
        if (game.handInProgress || !handScoreRead
            || matchResultOf(game.matchTotals) != MatchResult::GoesOn)
            return refuse("a deal while no new hand is due");
        game.continueAfterHand();
    }
    hand = event.hand;
    game.deck.assign(event.deck.begin(), event.deck.end());
    game.showDeal();
    handScoreRead = false;
    return true;
}

TableChange Replayer::stepNow()
{
    // Puts the tick count at the pace's limit, so a single call does the step's work and trick can
    // compare its result at once.
    game.tickCount = game.actionTick;
    return game.stepGame();
}

bool Replayer::play(const RecordEvent& event)
{
    // A complete trick blocks further cards until its trick line has collected it.
    if (!started || !game.handInProgress || game.trickComplete)
        return refuse("a card while no card is due");
    if (event.seat != game.seatToPlay)
        return refuse("a card by seat " + intToString(event.seat) + " on the turn of seat "
            + intToString(game.seatToPlay));
    // The checks run before playFor, so a refused card does not change the game and the log gets
    // the exact reason.
    const int place = game.placeOfCard(event.seat, event.card);
    if (place < 0)
        return refuse("card " + intToString(event.card) + ", which the seat does not hold");
    if (game.isLegal(event.seat, event.card) != PlayVerdict::Allowed)
        return refuse("card " + intToString(event.card) + ", which the seat may not play");
    const TableChange change = game.playFor(event.seat, event.card);
    if (!change.cardPlayed || change.move.card != event.card)
        return refuse("a card the rules did not play");
    return true;
}

bool Replayer::trick(const RecordEvent& event)
{
    if (!game.trickComplete)
        return refuse("a trick that is not complete");
    // The step collects the trick first and the line is compared afterwards. The four cards must
    // match in order too, not just as a set.
    const TableChange change = stepNow();
    if (!change.trickCollected || change.trickWinner != event.winner
        || change.trickCards != event.cards)
        return refuse("a trick the rules decide otherwise");
    // The step that takes the hand's last trick also scores the hand. Its points are kept here
    // because the hand line that checks them comes as a separate event.
    if (change.handScored) {
        handScoreDue = true;
        lastHandPoints = change.handPoints;
    }
    return true;
}

bool Replayer::handScore(const RecordEvent& event)
{
    if (!handScoreDue)
        return refuse("a hand score before the hand is over");
    if (event.points != lastHandPoints || event.totals != game.matchTotals)
        return refuse("hand points or totals that do not add up");
    // Clearing the flag makes a second hand line for the same hand a refusal.
    handScoreDue = false;
    handScoreRead = true;
    return true;
}

bool Replayer::matchEnd(const RecordEvent& event)
{
    // The result is worked out from the replayed totals, and the recorded one must equal it.
    const MatchResult result = matchResultOf(game.matchTotals);
    if (!handScoreRead || result == MatchResult::GoesOn)
        return refuse("the end of a match that goes on");
    if (event.totals != game.matchTotals || event.result != result)
        return refuse("an end that the totals do not give");
    game.continueAfterHand();
    matchEnded = true;
    return true;
}

// Takes the replay by value, so the events and wholeLength counted before the bad line stay in the
// result. The match and hand numbers are still 0, as they are filled in after the loop.
MatchReplay damaged(MatchReplay replay, int line, const std::string& problem)
{
    replay.outcome = ReplayOutcome::Damaged;
    replay.badLine = line;
    replay.problem = problem;
    return replay;
}

} // namespace

MatchReplay replayMatch(const std::string& text, GameState& game)
{
    MatchReplay replay;
    if (text.size() > maximumRecordSize)
        return damaged(replay, 0, "larger than a match can be");
    Replayer replayer(game);
    size_t start = 0;
    int lineNumber = 0;
    // A line counts once its line end is found; an empty line is parsed too, and refused. Lines of
    // 30 and 40 characters move start, and with it wholeLength, to 31 and then 72.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        ++lineNumber;
        RecordEvent event;
        if (!parseRecordEvent(text.substr(start, end - start), event))
            return damaged(replay, lineNumber, "not a record line");
        if (!replayer.apply(event))
            return damaged(replay, lineNumber, replayer.problem);
        ++replay.events;
        start = end + 1;
        replay.wholeLength = start;
    }
    // Text left after the last line end is reported here and not parsed, so it does not make the
    // record damaged, even after the match end.
    replay.lastLineCut = start < text.size();
    replay.match = replayer.match;
    replay.hand = replayer.hand;
    replay.lastHandPoints = replayer.lastHandPoints;
    if (replayer.ended())
        replay.outcome = ReplayOutcome::Ended;
    else
        replay.outcome = replay.events > 0 ? ReplayOutcome::Resumable : ReplayOutcome::Nothing;
    return replay;
}

void takeUpReplayedMatch(GameState& table, const GameState& replayed)
{
    // Collected before the assignment below, which overwrites the table's state; the pace is read
    // early for the same reason.
    std::array<SeatPlayer*, seatCount> players {};
    for (Seat seat = 1; seat <= seatCount; ++seat)
        players[seatIndexOf(seat)] = &table.playerAt(seat);
    StepPace pace;
    pace.actionTick = table.actionTick;
    pace.keepPersonTrick = table.keepHumanTrick;
    table = replayed;
    for (Seat seat = 1; seat <= seatCount; ++seat)
        table.setPlayer(seat, *players[seatIndexOf(seat)]);
    table.setPace(pace);
    table.tickCount = 0;
    table.stepBusy = false;
}
