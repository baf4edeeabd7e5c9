// A match record of arbitrary bytes: every line the reader accepts is the
// very line the writer writes for it, and a record the replay accepts holds
// each of the 40 cards exactly once and plays on by the rules to the end of
// its match within a bounded number of changes (no card refused, no hang).
#include "FuzzSupport.h"
#include "records/MatchReplay.h"
#include "records/RecordEvent.h"

#include <string>

namespace {

void checkLines(const std::string& text)
{
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        RecordEvent event;
        if (parseRecordEvent(line, event)) {
            std::string written;
            appendRecordEvent(written, event);
            require(written == line + "\n", "an accepted line is the writer's own");
        }
        start = end + 1;
    }
}

void checkCards(const GameState& game)
{
    std::array<int, 41> seen {};
    for (int place = 0; place < 40; ++place)
        if (game.inHand[place])
            ++seen[game.handCards[place]];
    for (int card : game.trickCards)
        if (card != 0)
            ++seen[card];
    for (const std::vector<int>& pile : game.piles)
        for (int card : pile)
            ++seen[card];
    for (int card = 1; card <= 40; ++card)
        require(seen[card] == 1, "each card lies in one place");
}

void playToTheEnd(GameState& game)
{
    for (int changes = 0; changes < 2000; ++changes) {
        TableChange change;
        if (!game.handInProgress) {
            change = game.continueAfterHand();
        } else if (game.seatToPlay == humanSeat && !game.trickComplete) {
            const int card = game.chooseCard();
            require(game.isLegal(humanSeat, card) == PlayVerdict::Allowed, "the card is legal");
            change = game.humanCardClicked(game.placeOfCard(humanSeat, card));
            require(change.cardPlayed, "the human's card is played");
        } else {
            game.tickCount = game.actionTick;
            change = game.stepGame();
            require(change.cardPlayed || change.trickCollected, "the step acts");
        }
        if (change.matchEnded)
            return;
    }
    require(false, "the match ends");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkLines(text);
    GameState game;
    const MatchReplay replay = replayMatch(text, game);
    if (replay.outcome != ReplayOutcome::Resumable)
        return 0;
    require(replay.events > 0, "a match to take up has an event");
    checkCards(game);
    GameState table;
    takeUpReplayedMatch(table, game);
    playToTheEnd(table);
    return 0;
}
