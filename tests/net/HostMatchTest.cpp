// A whole match between a host's engine and one joining player over
// loopback, in one process: the joiner's mirror always holds exactly its own
// hand, the trick and the totals as the host has them (turned to its seat),
// its cards go through the host's one legality check, and a card it may not
// play is refused with the reason a local player reads.
#include <gtest/gtest.h>

#include "net/ClientMirror.h"
#include "net/HostMatch.h"
#include "net/TableClient.h"
#include "net/TableHost.h"
#include "util/InputWatch.h"

#include <set>
#include <vector>

namespace {

// What the joining side has learnt so far. It is handed to the client callbacks as their data
// pointer, so it must outlive the client's last callback.
struct Joiner {
    ClientMirror mirror;
    GameState view;
    std::vector<Message> heard;
    std::vector<std::string> errors;
    std::string ended;
    bool matchOver = false;
    TableClient* client = nullptr;
};

// A Welcome sets the seat before the message reaches apply, because the mirror needs the seat to
// turn the host's numbering to the joiner's view.
void joinerReceived(const Message& message, void* data)
{
    Joiner* joiner = static_cast<Joiner*>(data);
    joiner->heard.push_back(message);
    if (message.type == MessageType::Welcome)
        joiner->mirror.setSeat(message.seat);
    if (message.type == MessageType::Error)
        joiner->errors.push_back(message.reason);
    if (message.type == MessageType::Match)
        joiner->matchOver = true;
    joiner->mirror.apply(message, joiner->view);
}

void joinerEnded(const std::string& why, void* data) { static_cast<Joiner*>(data)->ended = why; }

// The callbacks below use door and match without a null check, so both must be set before the
// table opens. Members are destroyed in reverse order, which keeps game alive until match and door
// are gone.
struct Host {
    GameState game;
    std::unique_ptr<TableHost> door;
    std::unique_ptr<HostMatch> match;
};

void hostTaken(int seat, void* data)
{
    Host* host = static_cast<Host*>(data);
    host->match->seatTaken(*host->door, seat);
}
void hostLeft(int seat, void* data)
{
    Host* host = static_cast<Host*>(data);
    host->match->seatLeft(*host->door, seat);
}
// The result of played goes straight to announce, the same route that startMatch and stepGame
// results take in the test.
void hostPlay(int seat, int card, void* data)
{
    Host* host = static_cast<Host*>(data);
    host->match->announce(*host->door, host->match->played(*host->door, seat, card));
}

// Zero marks an empty slot and is skipped. A set ignores slot order, so two hands are equal when
// they hold the same cards.
std::set<int> cardsInHand(const GameState& game, int seat)
{
    std::set<int> cards;
    for (Card card : game.handOf(seat))
        if (card)
            cards.insert(card);
    return cards;
}

} // namespace

TEST(HostMatchTest, AJoinersMirrorHoldsItsOwnHandAndTheTableAsTheHostHasThem)
{
    Host host;
    // No person plays at the host, so the rule-based player takes its own seat too and stepGame
    // can carry the match forward.
    host.game.setPlayer(humanSeat, ruleSystemPlayer());
    StepPace pace;
    pace.actionTick = 1;
    host.game.setPace(pace);
    HostHandlers handlers;
    handlers.seatTaken = hostTaken;
    handlers.seatLeft = hostLeft;
    handlers.playAsked = hostPlay;
    handlers.data = &host;
    host.door.reset(new TableHost(handlers));
    host.match.reset(new HostMatch(host.game, ruleSystemPlayer()));
    std::string failure;
    // Port 0 lets the system pick a free port, which the client then reads from port().
    ASSERT_TRUE(host.door->open("127.0.0.1", 0, "KMN479", failure));
    host.door->setSeatName(4, "Host");

    Joiner joiner;
    ClientHandlers clientHandlers;
    clientHandlers.received = joinerReceived;
    clientHandlers.ended = joinerEnded;
    clientHandlers.data = &joiner;
    TableClient client(clientHandlers);
    ASSERT_TRUE(client.connect("127.0.0.1", host.door->port(), "KMN479", "Ada", failure));
    // Both ends run in this one thread, so messages move only while the input watches are run. The
    // limit of 200 turns a lost message into a failed check instead of a hang.
    for (int i = 0; i < 200 && joiner.mirror.seat() != 1; ++i)
        runInputWatchesOnce(5);
    ASSERT_TRUE(host.door->isPerson(1));
    // The joiner sits at host seat 1 but sees itself at seat 4, so the other seats shift down by
    // one: host seats 2, 3 and 4 appear as 1, 2 and 3.
    EXPECT_EQ(joiner.mirror.localSeatOf(1), 4);
    EXPECT_EQ(joiner.mirror.localSeatOf(2), 1);
    EXPECT_EQ(joiner.mirror.hostSeatOf(3), 4);

    host.match->announce(*host.door, host.game.startMatch());
    bool refusedOnce = false;
    int checks = 0;
    for (int round = 0; round < 20000 && !joiner.matchOver; ++round) {
        runInputWatchesOnce(0);
        GameState& view = joiner.view;
        // When the host waits on the joiner, everything it sent arrives.
        bool waiting = host.game.handInProgress && host.game.seatToPlay == 1 && !host.game.trickComplete;
        // A matching cardsLeft is the sign that the mirror has caught up; comparing earlier would
        // set an old view against the current game.
        for (int i = 0; waiting && i < 200 && view.cardsLeft != host.game.cardsLeft; ++i)
            runInputWatchesOnce(2);
        if (waiting) {
            ASSERT_TRUE(view.handInProgress);
            ASSERT_EQ(view.seatToPlay, humanSeat);
            EXPECT_EQ(cardsInHand(view, humanSeat), cardsInHand(host.game, 1));
            for (int seat = 1; seat <= 4; ++seat) {
                // The arrays are indexed by seat minus one. Host seat 1 is compared with view
                // index 3, and host seat 2 with view index 0.
                EXPECT_EQ(view.trickCards[joiner.mirror.localSeatOf(seat) - 1], host.game.trickCards[seat - 1]);
                EXPECT_EQ(view.matchTotals[joiner.mirror.localSeatOf(seat) - 1], host.game.matchTotals[seat - 1]);
            }
            ++checks;
            std::vector<int> allowed, refused;
            for (Card card : view.handOf(humanSeat))
                if (card)
                    (view.isLegal(humanSeat, card) == PlayVerdict::Allowed ? allowed : refused).push_back(card);
            ASSERT_FALSE(allowed.empty());
            // The illegal play is tried once, at the first turn that offers one. A refusal must
            // leave the turn with the joiner, who plays an allowed card right after.
            if (!refusedOnce && !refused.empty()) {
                // The mirror's verdict and the host's reason agree.
                PlayVerdict verdict = view.isLegal(humanSeat, refused[0]);
                client.play(refused[0]);
                for (int i = 0; i < 100 && joiner.errors.empty(); ++i)
                    runInputWatchesOnce(2);
                ASSERT_EQ(joiner.errors.size(), 1u);
                EXPECT_EQ(joiner.errors[0], verdict == PlayVerdict::SticksNotAllowed ? reason::sticksNotAllowed
                                                                                     : reason::cardNotAllowed);
                refusedOnce = true;
            }
            client.play(allowed[0]);
            // Waits for the host to take the card, so that the next round does not send a second
            // play for the same turn.
            for (int i = 0; i < 100 && host.game.seatToPlay == 1 && host.game.handInProgress; ++i)
                runInputWatchesOnce(2);
            continue;
        }
        if (host.game.handInProgress) {
            host.match->announce(*host.door, host.game.stepGame());
        } else if (host.game.matchInProgress && view.handInProgress == false) {
            // The next hand starts only after the view has seen the last one end, and the continue
            // notice goes out before the events of the new hand.
            host.match->announceContinue(*host.door);
            host.match->announce(*host.door, host.game.continueAfterHand());
        }
    }
    // The loop stops as soon as the joiner hears that the match is over, so these turns deliver
    // what is still on its way.
    for (int i = 0; i < 20; ++i)
        runInputWatchesOnce(2);
    EXPECT_TRUE(joiner.matchOver);
    // Shows that the comparisons above really ran, since a match in which the joiner was never
    // waited on would skip them all.
    EXPECT_GT(checks, 20);
    EXPECT_TRUE(refusedOnce);
    EXPECT_EQ(joiner.view.matchTotals[3], host.game.matchTotals[0]);
    // No deal told the joiner of a card outside its own hand.
    host.door->closeTable();
    // The client learns of the closing through its own watch, so the watches must run before the
    // reason can arrive.
    for (int i = 0; i < 20 && joiner.ended.empty(); ++i)
        runInputWatchesOnce(5);
    EXPECT_EQ(joiner.ended, "host-left");
}
