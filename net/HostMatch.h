// The host's match as the network sees it: it puts the people who join into
// the engine as seats whose card comes from the network (RemoteSeat), gives a
// seat back to the computer the moment its person leaves or is lost, checks a
// person's card exactly as a local player's (GameState::playFor, the one
// legality check) and tells everyone what the engine did. Each seat hears
// only what it may see: a deal to a seat holds that seat's cards and no
// other hand; other cards are told once played.
//
// The owner (the host's table) shows every TableChange itself as usual and
// passes each one to announce; the changes that a person's card makes come
// back from played for the owner to show and announce the same way.
#pragma once

#include <array>

#include "Message.h"
#include "TableHost.h"
#include "rules/GameState.h"
#include "rules/SeatPlayer.h"

// A person at another machine: never asked by the step; their card comes in
// through HostMatch::played.
class RemoteSeat : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return false; }
    Card cardFor(const GameState&) override { return 0; }
};

class HostMatch {
public:
    // computer: the kind of computer player that takes every seat nobody
    // sits at; both must outlive this.
    HostMatch(GameState& game, SeatPlayer& computer);

    // Seat is now a person's (joined or back): the engine waits for its
    // card from now on, everyone hears the seats, the newcomer the table as
    // it stands.
    void seatTaken(TableHost& host, int seat);
    // Seat's person is gone: the computer plays it from its next card on.
    void seatLeft(TableHost& host, int seat);
    // The kind of computer player for seats that people leave from now on.
    void setComputer(SeatPlayer& player) { computer = &player; }
    // True when seat is played by a person at another machine.
    bool isRemote(int seat) const;
    // A person asks to play card: refused with the local player's reason
    // (or not-your-turn, not-in-hand), else played through the engine. The
    // change is for the owner to show and to announce.
    TableChange played(TableHost& host, int seat, int card);
    // What the engine did, told to every person.
    void announce(TableHost& host, const TableChange& change);
    // The host closed the hand panel; the next deal follows.
    void announceContinue(TableHost& host);

    // The deal message for seat as the table stands now.
    Message dealFor(int seat) const;
    int matchNumber() const { return matches; }

private:
    GameState& game;
    SeatPlayer* computer;
    std::array<RemoteSeat, 4> remotes;
    int matches = 0;
    int hands = 0;
};
