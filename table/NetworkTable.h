// NetworkTable: the table's network play, beside the game alone. On the
// host it keeps the door (TableHost) and the network match (HostMatch): every
// change the table shows is told to the people at it, their cards come in
// through the engine's one path, a seat whose person leaves goes to the
// computer player of the host's choice, and the table's code stands on the
// table to be read out. On a joining player's table it keeps the connection
// (TableClient) and the mirror of the host's table (ClientMirror): the
// window shows the mirror as its own game, a press offers the card to the
// host, and START, CANCEL and Continue are the host's alone.
//
// Network matches enter no best scores or statistics. When the host leaves,
// or the connection is lost, the player is told and the table is the game
// alone again.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "net/ClientMirror.h"
#include "net/HostMatch.h"
#include "net/NetworkOptions.h"
#include "net/TableClient.h"
#include "net/TableHost.h"

class CellControl;
class FormMain;

class NetworkTable {
public:
    explicit NetworkTable(FormMain& table);
    // Says bye to everyone (host) or leave (joining player).
    ~NetworkTable();
    NetworkTable(const NetworkTable&) = delete;
    NetworkTable& operator=(const NetworkTable&) = delete;

    // Opens the table for others, or joins one; false with the reason for
    // the player (already shown in a message box).
    bool start(const NetworkOptions& options);
    bool isHost() const { return door != nullptr; }
    bool isJoined() const { return client != nullptr; }
    // Hosting or joined: the match is a network match.
    bool isActive() const { return door != nullptr || client != nullptr; }
    // The table's code on the host (for the tests), "" elsewhere.
    std::string code() const { return door ? door->code() : std::string(); }
    int port() const { return door ? door->port() : 0; }
    const std::string& playerName() const { return name; }
    // Who sits where, one line a seat in the window's order: the name on the
    // seat's label, marked as the player's own seat or a computer's.
    std::vector<std::string> playerLines() const;

    // The table has its pictures and its layout: a joining player connects
    // now, so that nothing the host sends is laid out before the table is.
    void tablePainted();
    // The host's table shows a change: everyone hears of it.
    void announce(const TableChange& change);
    // The host closed the hand's score panel.
    void continued();
    // A joining player pressed one of their own cards: offered to the host
    // when it is their turn and the card may be played, else refused here as
    // at a table alone. True when the press was handled here.
    bool offerPlace(int place);
    // The player confirmed leaving the program.
    void leaveForExit();
    // After the table showed a change: a person's turn is shown with the
    // person's name.
    void afterShown(const TableChange& change);
    // The computer kind changed in the options (host).
    void computerChanged();

private:
    static void onSeatTaken(int seat, void* data);
    static void onSeatLeft(int seat, void* data);
    static void onPlayAsked(int seat, int card, void* data);
    static void onReceived(const Message& message, void* data);
    static void onEnded(const std::string& reasonWord, void* data);
    static void onBackAlone(void* data);

    bool startHost(const NetworkOptions& options);
    bool startJoin(const NetworkOptions& options);
    void connect();
    void received(const Message& message);
    void ended(const std::string& reasonWord);
    void backAlone();
    void showSeatNames(const std::array<std::string, 4>& names, const std::array<bool, 4>& people);
    void showHostSeats();
    SeatPlayer& computerPlayer() const;

    FormMain& table;
    std::string name;
    std::unique_ptr<TableHost> door;
    std::unique_ptr<HostMatch> match;
    std::unique_ptr<TableClient> client;
    ClientMirror mirror;
    std::array<RemoteSeat, 4> mirroredSeats;
    CellControl* codeCell = nullptr;
    // The names on the labels, by the window's seats, and which are people.
    std::array<std::string, 4> shownNames;
    std::array<bool, 4> shownPeople {};
    // A card was offered and the host's answer is not in yet.
    bool cardOffered = false;
    // The table to join once the table is painted.
    NetworkOptions joining;
    bool connectPending = false;
    bool leaving = false;
};
