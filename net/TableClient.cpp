/*
 * Runs the joining side of a table as callbacks on the event loop. connect starts a non-blocking
 * attempt, onConnectReady settles it and hands the socket to a LineConnection, and from then on
 * onLine turns lines into Messages for the owner's received handler. One timeout, onKeepAlive,
 * watches first the attempt and then the open connection. Failures after connect has returned true
 * go through end, which reports to the owner once; leave sets the same over flag itself, so the
 * owner gets no ended call for its own leaving.
 */
#include "TableClient.h"

#include "util/DiagnosticLog.h"
#include "util/InputWatch.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

// Brackets set an IPv6 host apart from its port: "[::1]:47474" gives host "::1" and port 47474.
// Without them only a text with exactly one colon is split, so "::1" is a host with the default
// port. On false, host and port may already have been overwritten.
bool splitHostAndPort(const std::string& text, int defaultPort, std::string& host, int& port)
{
    port = defaultPort;
    std::string portText;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return false;
            portText = text.substr(close + 2);
        }
    } else {
        std::size_t colon = text.rfind(':');
        if (colon != std::string::npos && text.find(':') == colon) {
            host = text.substr(0, colon);
            portText = text.substr(colon + 1);
        } else {
            host = text;
        }
    }
    if (host.empty() || host.size() > 255)
        return false;
    // The colon test tells a missing port from an empty one: "table" keeps the default, "table:"
    // is wrong. At most five digits are read, so value cannot pass 99999 before the range check.
    if (!portText.empty() || (text.size() > 0 && text.back() == ':')) {
        if (portText.empty() || portText.size() > 5)
            return false;
        long value = 0;
        for (char c : portText) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return false;
        port = static_cast<int>(value);
    }
    return true;
}

TableClient::TableClient(const ClientHandlers& clientHandlers)
    : handlers(clientHandlers)
{
}

TableClient::~TableClient()
{
    // The watch and the timeout both carry this as their data, so neither may outlive the client.
    if (connectingFd >= 0) {
        removeInputWatch(connectingFd);
        close(connectingFd);
    }
    removeLoopTimeout(onKeepAlive, this);
}

bool TableClient::connect(const std::string& host, int port, const std::string& tableCode,
    const std::string& playerName, std::string& failure)
{
    // Kept for later: the hello goes out only from connected, after this call has returned.
    code = tableCode;
    name = playerName;
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (status != 0 || !found) {
        failure = gai_strerror(status);
        return false;
    }
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int result = fd >= 0 ? ::connect(fd, found->ai_addr, found->ai_addrlen) : -1;
    // Saved before freeaddrinfo or close can change errno. EINPROGRESS is the normal answer of a
    // non-blocking connect, not a failure.
    int error = errno;
    freeaddrinfo(found);
    if (fd < 0 || (result != 0 && error != EINPROGRESS)) {
        failure = std::strerror(error);
        if (fd >= 0)
            close(fd);
        return false;
    }
    connectingFd = fd;
    connectStartMs = monotonicMilliseconds();
    addInputWatch(fd, inputWritable, onConnectReady, this);
    addLoopTimeout(1000, onKeepAlive, this);
    return true;
}

void TableClient::onConnectReady(int fd, int, void* data)
{
    TableClient* client = static_cast<TableClient*>(data);
    int error = 0;
    socklen_t size = sizeof error;
    // Writable only says that the attempt is over; SO_ERROR tells whether it succeeded.
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
    removeInputWatch(fd);
    // Cleared before end can run, which would otherwise close the same descriptor a second time.
    client->connectingFd = -1;
    if (error != 0) {
        close(fd);
        writeLog(std::string("Network: connection to the table failed: ") + std::strerror(error));
        client->end("closed");
        return;
    }
    client->connection.reset(new LineConnection(fd, onLine, onClosed, client));
    client->connected();
}

void TableClient::connected()
{
    Message hello;
    hello.type = MessageType::Hello;
    hello.version = protocolVersion;
    hello.code = code;
    hello.name = name;
    sendMessage(hello);
}

// Without an open connection the message is dropped, not queued.
void TableClient::sendMessage(const Message& message)
{
    if (connection && connection->isOpen())
        connection->send(formatMessage(message));
}

void TableClient::play(int card)
{
    Message message;
    message.type = MessageType::Play;
    message.card = card;
    sendMessage(message);
}

void TableClient::leave()
{
    Message message;
    message.type = MessageType::Leave;
    sendMessage(message);
    if (connection)
        connection->closeAfterSending();
    over = true;
    removeLoopTimeout(onKeepAlive, this);
}

// True as soon as the connection stands, before the host has accepted the hello; a seat() above 0
// shows that it has.
bool TableClient::isConnected() const
{
    return !over && connection && connection->isOpen();
}

void TableClient::onLine(LineConnection&, const std::string& line, bool tooLong, void* data)
{
    TableClient* client = static_cast<TableClient*>(data);
    if (client->over || tooLong)
        return;
    Message message;
    std::string failure;
    if (!parseMessage(line, message, failure)) {
        writeLog("Network: a line from the host not understood: " + escapedExcerpt(line));
        return;
    }
    switch (message.type) {
    case MessageType::Ping:
        return;
    case MessageType::Welcome:
        // Set before the handler runs, so the owner already finds the new seat() while handling
        // the welcome.
        client->mySeat = message.seat;
        break;
    case MessageType::Bye:
        client->end(message.reason);
        return;
    case MessageType::Error:
        // Before a seat, an error is the host turning us away.
        if (client->mySeat == 0) {
            client->end(message.reason);
            return;
        }
        break;
    default:
        break;
    }
    if (client->handlers.received)
        client->handlers.received(message, client->handlers.data);
}

void TableClient::onClosed(LineConnection&, void* data)
{
    static_cast<TableClient*>(data)->end("closed");
}

void TableClient::onKeepAlive(void* data)
{
    TableClient* client = static_cast<TableClient*>(data);
    if (client->over)
        return;
    long long now = monotonicMilliseconds();
    if (client->connectingFd >= 0) {
        if (now - client->connectStartMs >= connectMilliseconds) {
            client->end(reason::timeout);
            return;
        }
    } else if (client->connection && client->connection->isOpen()) {
        // Looked at every 5000 ms against a limit of 15000, so a silent host is given up roughly
        // 15 to 20 seconds after it was last heard.
        if (now - client->connection->lastHeard() >= silenceMilliseconds) {
            client->end(reason::timeout);
            return;
        }
        Message ping;
        ping.type = MessageType::Ping;
        client->sendMessage(ping);
    }
    // Each run sets the next one, and the returns above end the chain once the table is over. The
    // shorter step while connecting keeps the connect limit accurate to about a second.
    addLoopTimeout(client->connectingFd >= 0 ? 1000 : keepAliveMilliseconds, onKeepAlive, client);
}

// The connection is closed but not deleted here: this may run inside its
// own handler; the client deletes it with itself.
void TableClient::end(const std::string& reasonWord)
{
    if (over)
        return;
    // Set first, so a second call, for instance through onClosed, returns at once and ended is not
    // reported twice.
    over = true;
    removeLoopTimeout(onKeepAlive, this);
    if (connectingFd >= 0) {
        removeInputWatch(connectingFd);
        close(connectingFd);
        connectingFd = -1;
    }
    if (connection)
        connection->close();
    if (handlers.ended)
        handlers.ended(reasonWord, handlers.data);
}
