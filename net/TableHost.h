// The host's side of a network table: the listening socket, the connections
// that wait for their hello, and the people sitting at seats 1 to 3 (the
// host itself sits at seat 4). It lets nobody in who does not belong: the
// first line must be a correct hello with the table's code; a wrong code
// closes the connection, and after maxWrongCodes of them from one address
// that address is refused for refusalMilliseconds; a connection that says
// nothing for helloMilliseconds is closed; at most maxPending connections
// wait at once. A seated person hears a ping every keepAliveMilliseconds and
// counts as lost after silenceMilliseconds without a byte.
//
// The rules are not here: the owner hears through HostHandlers that a person
// sat down, that a seat's person is gone, and which card a person asks to
// play, and sends the game's messages with send and sendToPeople. Nothing a
// client sends is logged unescaped or used as anything but a value.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LineConnection.h"
#include "Message.h"

struct HostHandlers {
    // A person took seat (joined, or came back under the name it had there).
    void (*seatTaken)(int seat, void* data) = nullptr;
    // The seat's person left or was lost: the seat is a computer's again.
    void (*seatLeft)(int seat, void* data) = nullptr;
    // The seat's person asks to play card; the owner answers with the
    // card's message to everyone or refuse().
    void (*playAsked)(int seat, int card, void* data) = nullptr;
    void* data = nullptr;
};

class TableHost {
public:
    static constexpr int defaultPort = 47474;
    static constexpr int hostSeat = 4;
    static constexpr std::size_t maxPending = 8;
    static constexpr int maxWrongCodes = 5;
    static constexpr int maxErrors = 5;
    static constexpr long long helloMilliseconds = 10000;
    static constexpr long long keepAliveMilliseconds = 5000;
    static constexpr long long silenceMilliseconds = 15000;
    static constexpr long long refusalMilliseconds = 60000;

    explicit TableHost(const HostHandlers& handlers);
    // Says bye to everyone and closes every socket.
    ~TableHost();
    TableHost(const TableHost&) = delete;
    TableHost& operator=(const TableHost&) = delete;

    // Listens on port (0: any free port, for tests) of bindAddress (a numeric
    // address; "" for every interface). False with a reason for the player
    // when the port cannot be opened.
    bool open(const std::string& bindAddress, int port, const std::string& code, std::string& failure);
    bool isOpen() const { return listenFd >= 0; }
    int port() const { return boundPort; }
    const std::string& code() const { return tableCode; }

    // The name shown for a seat nobody sits at (the computer's) and for the
    // host's own seat.
    void setSeatName(int seat, const std::string& name);
    bool isPerson(int seat) const;
    std::string nameOf(int seat) const;
    // The seats message as it stands.
    Message seatsMessage() const;

    // To the person at seat, if one is connected there.
    void send(int seat, const Message& message);
    void sendToPeople(const Message& message);
    // An error line to the person at seat (a refused play, for instance).
    void refuse(int seat, const char* reasonWord);
    // Bye to everyone (host-left), every socket closed; the host stays
    // closed.
    void closeTable();

    // For tests and the figures: connections waiting for their hello, and
    // addresses refused now.
    std::size_t pendingCount() const;
    bool isRefused(const std::string& address) const;

private:
    struct Seat {
        std::unique_ptr<LineConnection> connection;
        std::string name;
        // The name of the last person here, who may come back to it.
        std::string formerName;
        int errors = 0;
        long long lastPingMs = 0;
    };
    struct Pending {
        std::unique_ptr<LineConnection> connection;
        long long acceptedMs = 0;
    };
    struct WrongCodes {
        int count = 0;
        long long lastMs = 0;
        long long refusedUntilMs = 0;
    };

    static void onAccept(int fd, int events, void* data);
    static void onLine(LineConnection& connection, const std::string& line, bool tooLong, void* data);
    static void onClosed(LineConnection& connection, void* data);
    static void onHousekeeping(void* data);
    static void onSweep(void* data);

    void acceptAll();
    void pendingLine(LineConnection& connection, const std::string& line, bool tooLong);
    void seatedLine(int seat, const std::string& line, bool tooLong);
    void admit(LineConnection& connection, const Message& hello);
    int seatFor(const std::string& name) const;
    void dropPending(LineConnection& connection, const char* reasonWord);
    void unseat(int seat, const char* reasonWord);
    void noteWrongCode(const std::string& address);
    void retire(std::unique_ptr<LineConnection> connection);
    void housekeeping();
    void scheduleHousekeeping();
    int seatOf(const LineConnection& connection) const;

    HostHandlers handlers;
    int listenFd = -1;
    int boundPort = 0;
    std::string tableCode;
    std::array<Seat, 4> seats;
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<LineConnection>> retired;
    std::map<std::string, WrongCodes> wrongCodes;
};
