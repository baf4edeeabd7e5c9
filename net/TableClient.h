// The joining side of a network table: one connection to the host, the
// hello with the table's code and the player's name, then every line the
// host sends handed to the owner as a Message. The client decides nothing:
// it asks to play a card and shows what the host answers. It pings the host
// every keepAliveMilliseconds and gives the table up as lost after
// silenceMilliseconds without a byte from it.
#pragma once

#include <memory>
#include <string>

#include "LineConnection.h"
#include "Message.h"

struct ClientHandlers {
    // A message from the host (welcome, seats, deal, card, ...). Pings and
    // malformed lines do not reach here.
    void (*received)(const Message& message, void* data) = nullptr;
    // The table is over for this client: reason is the host's bye or error
    // word, or reason::timeout, or "closed" when the connection ended.
    void (*ended)(const std::string& reasonWord, void* data) = nullptr;
    void* data = nullptr;
};

class TableClient {
public:
    static constexpr long long keepAliveMilliseconds = 5000;
    static constexpr long long silenceMilliseconds = 15000;
    static constexpr long long connectMilliseconds = 10000;

    explicit TableClient(const ClientHandlers& handlers);
    ~TableClient();
    TableClient(const TableClient&) = delete;
    TableClient& operator=(const TableClient&) = delete;

    // Starts connecting to host (a name or a numeric address) on port and
    // sends the hello once connected. False with a reason when the address
    // does not resolve or the connection cannot even be started.
    bool connect(const std::string& host, int port, const std::string& code, const std::string& name,
        std::string& failure);
    void play(int card);
    // Says leave and closes.
    void leave();
    bool isConnected() const;
    // The seat the host gave (welcome), 0 before.
    int seat() const { return mySeat; }

private:
    static void onConnectReady(int fd, int events, void* data);
    static void onLine(LineConnection& connection, const std::string& line, bool tooLong, void* data);
    static void onClosed(LineConnection& connection, void* data);
    static void onKeepAlive(void* data);
    void connected();
    void end(const std::string& reasonWord);
    void sendMessage(const Message& message);

    ClientHandlers handlers;
    int connectingFd = -1;
    long long connectStartMs = 0;
    std::unique_ptr<LineConnection> connection;
    std::string code;
    std::string name;
    int mySeat = 0;
    bool over = false;
};

// Splits "HOST[:PORT]" ("[::1]:47474" for an IPv6 address); false when the
// port is not a number from 1 to 65535.
bool splitHostAndPort(const std::string& text, int defaultPort, std::string& host, int& port);
