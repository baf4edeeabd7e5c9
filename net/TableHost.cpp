/*
 * Listens for players and moves each connection from pending, through a seat from 1 to 3 if its
 * hello is correct, to retired, where it waits to be deleted. onLine and onClosed find its place
 * by object identity, and pendingLine or seatedLine judges what it says. Play requests and changes
 * of seat reach the owner through the handlers; no card is judged here. Housekeeping ends
 * connections that are late with their hello or silent too long, and wrong codes are counted per
 * address so that acceptAll can turn an address away for a while.
 */
#include "TableHost.h"

#include "TableCode.h"
#include "util/DiagnosticLog.h"
#include "util/InputWatch.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The refusal list forgets addresses quiet for this long, and keeps at most
// this many, so a flood of addresses cannot grow it without bound.
const long long wrongCodeMemoryMs = 10 * 60 * 1000;
const std::size_t maxRememberedAddresses = 1024;

std::string errorLine(const char* reasonWord)
{
    Message message;
    message.type = MessageType::Error;
    message.reason = reasonWord;
    return formatMessage(message);
}

std::string byeLine(const char* reasonWord)
{
    Message message;
    message.type = MessageType::Bye;
    message.reason = reasonWord;
    return formatMessage(message);
}

// A connection turned away at the door gets one line, written without
// waiting: if the socket cannot take it now, the close says enough.
void turnAway(int fd, const char* reasonWord)
{
    std::string line = errorLine(reasonWord);
    // MSG_NOSIGNAL keeps a peer that has already gone from raising SIGPIPE, which by default ends
    // the program.
    ssize_t sent = send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)sent;
    // Unread input would make the close a reset, which may discard the line
    // before the peer reads it.
    char discard[4096];
    // At most four reads of 4096 bytes, 16384 in all, so a peer that keeps sending cannot hold the
    // loop here.
    for (int round = 0; round < 4 && recv(fd, discard, sizeof discard, MSG_DONTWAIT) > 0; ++round) { }
    shutdown(fd, SHUT_WR);
    close(fd);
}

// Gives a non-blocking listening socket, or -1 with nothing left open. With dualStack an IPv6
// socket takes IPv4 peers too; that option has to be set before bind.
int listenOn(const sockaddr* address, socklen_t size, bool dualStack)
{
    int fd = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int yes = 1;
    // Lets the port be opened again while connections of an earlier run linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (address->sa_family == AF_INET6) {
        int only6 = dualStack ? 0 : 1;
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &only6, sizeof only6);
    }
    if (bind(fd, address, size) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Asks the kernel, since binding to port 0 lets it pick a free one; 0 here means that the question
// failed.
int boundPortOf(int fd)
{
    sockaddr_storage local {};
    socklen_t size = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return 0;
    if (local.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    return ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
}

} // namespace

TableHost::TableHost(const HostHandlers& hostHandlers)
    : handlers(hostHandlers)
{
}

TableHost::~TableHost()
{
    // closeTable fills retired and schedules onSweep, so both are cleared after it. The
    // connections are deleted at once here, so the host must not be destroyed from inside one of
    // their handlers.
    closeTable();
    retired.clear();
    removeLoopTimeout(onHousekeeping, this);
    removeLoopTimeout(onSweep, this);
}

bool TableHost::open(const std::string& bindAddress, int port, const std::string& code, std::string& failure)
{
    // Opening an open table succeeds and changes nothing, even with another code or port.
    if (listenFd >= 0)
        return true;
    tableCode = code;
    // One IPv6 socket serves both families; when it cannot be opened, IPv4 alone is tried.
    if (bindAddress.empty()) {
        sockaddr_in6 any6 {};
        any6.sin6_family = AF_INET6;
        any6.sin6_addr = in6addr_any;
        any6.sin6_port = htons(static_cast<uint16_t>(port));
        listenFd = listenOn(reinterpret_cast<sockaddr*>(&any6), sizeof any6, true);
        if (listenFd < 0) {
            sockaddr_in any4 {};
            any4.sin_family = AF_INET;
            any4.sin_addr.s_addr = htonl(INADDR_ANY);
            any4.sin_port = htons(static_cast<uint16_t>(port));
            listenFd = listenOn(reinterpret_cast<sockaddr*>(&any4), sizeof any4, false);
        }
    } else {
        sockaddr_in address4 {};
        sockaddr_in6 address6 {};
        // inet_pton takes numeric addresses only, so a host name ends in the failure below without
        // a lookup.
        if (inet_pton(AF_INET, bindAddress.c_str(), &address4.sin_addr) == 1) {
            address4.sin_family = AF_INET;
            address4.sin_port = htons(static_cast<uint16_t>(port));
            listenFd = listenOn(reinterpret_cast<sockaddr*>(&address4), sizeof address4, false);
        } else if (inet_pton(AF_INET6, bindAddress.c_str(), &address6.sin6_addr) == 1) {
            address6.sin6_family = AF_INET6;
            address6.sin6_port = htons(static_cast<uint16_t>(port));
            listenFd = listenOn(reinterpret_cast<sockaddr*>(&address6), sizeof address6, false);
        } else {
            failure = "not a numeric address";
            return false;
        }
    }
    if (listenFd < 0) {
        failure = std::strerror(errno);
        writeLog("ERRORE: table not opened on port " + std::to_string(port) + ": " + failure);
        return false;
    }
    boundPort = boundPortOf(listenFd);
    addInputWatch(listenFd, inputReadable, onAccept, this);
    writeLog("Table open for others on port " + std::to_string(boundPort));
    return true;
}

// A person's name comes from the hello and is not overwritten. Seat 4 can be named at any time,
// since isPerson is false for it.
void TableHost::setSeatName(int seat, const std::string& name)
{
    if (seat >= 1 && seat <= 4 && !isPerson(seat))
        seats[seat - 1].name = name;
}

// A seat whose connection has closed but was not yet cleared by unseat already counts as having no
// person. The sending methods rely on this check before they use the pointer.
bool TableHost::isPerson(int seat) const
{
    return seat >= 1 && seat <= 3 && seats[seat - 1].connection && seats[seat - 1].connection->isOpen();
}

std::string TableHost::nameOf(int seat) const
{
    return seat >= 1 && seat <= 4 ? seats[seat - 1].name : std::string();
}

Message TableHost::seatsMessage() const
{
    Message message;
    message.type = MessageType::Seats;
    for (int seat = 1; seat <= 4; ++seat) {
        // A name that fails isAcceptableName goes out as "?", so the seat keeps its position in
        // the list.
        message.names[seat - 1] = isAcceptableName(nameOf(seat)) ? nameOf(seat) : "?";
        message.people[seat - 1] = seat == hostSeat || isPerson(seat);
    }
    return message;
}

void TableHost::send(int seat, const Message& message)
{
    if (!isPerson(seat))
        return;
    LineConnection& connection = *seats[seat - 1].connection;
    connection.send(formatMessage(message));
}

void TableHost::sendToPeople(const Message& message)
{
    std::string line = formatMessage(message);
    for (int seat = 1; seat <= 3; ++seat)
        if (isPerson(seat))
            seats[seat - 1].connection->send(line);
}

void TableHost::refuse(int seat, const char* reasonWord)
{
    if (isPerson(seat))
        seats[seat - 1].connection->send(errorLine(reasonWord));
}

// Ends the table without calling seatLeft. Moving each connection out leaves its seat's pointer
// null, so a late onClosed finds no seat and does nothing.
void TableHost::closeTable()
{
    if (listenFd >= 0) {
        removeInputWatch(listenFd);
        close(listenFd);
        listenFd = -1;
    }
    // The connections are retired, not deleted: this may run inside one of
    // their own handlers.
    std::string bye = byeLine(reason::hostLeft);
    for (Seat& seat : seats) {
        if (!seat.connection)
            continue;
        // The last line goes out at once where the socket takes it; a host
        // that ends does not wait for slow readers.
        seat.connection->send(bye);
        seat.connection->close();
        retire(std::move(seat.connection));
    }
    for (Pending& waiting : pending) {
        waiting.connection->close();
        retire(std::move(waiting.connection));
    }
    pending.clear();
    removeLoopTimeout(onHousekeeping, this);
}

std::size_t TableHost::pendingCount() const
{
    return pending.size();
}

bool TableHost::isRefused(const std::string& address) const
{
    auto found = wrongCodes.find(address);
    return found != wrongCodes.end() && found->second.refusedUntilMs > monotonicMilliseconds();
}

void TableHost::onAccept(int, int, void* data)
{
    static_cast<TableHost*>(data)->acceptAll();
}

void TableHost::acceptAll()
{
    // A bounded number per wake-up: a flood of connections cannot hold the
    // loop, and the rest wait in the kernel's queue.
    for (int round = 0; round < 32 && listenFd >= 0; ++round) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // Normally the queue is empty; other errors are handled alike, by waiting for the next
        // wake-up.
        if (fd < 0)
            return;
        std::string address = peerAddressOf(fd);
        if (isRefused(address)) {
            turnAway(fd, reason::refused);
            continue;
        }
        // Only connections still without a seat count here; seated players do not use up
        // maxPending.
        if (pending.size() >= maxPending) {
            turnAway(fd, reason::busy);
            continue;
        }
        Pending waiting;
        waiting.connection.reset(new LineConnection(fd, onLine, onClosed, this));
        waiting.acceptedMs = monotonicMilliseconds();
        pending.push_back(std::move(waiting));
        scheduleHousekeeping();
    }
}

// 0 stands for a connection that is pending or already retired.
int TableHost::seatOf(const LineConnection& connection) const
{
    for (int seat = 1; seat <= 3; ++seat)
        if (seats[seat - 1].connection.get() == &connection)
            return seat;
    return 0;
}

void TableHost::onLine(LineConnection& connection, const std::string& line, bool tooLong, void* data)
{
    TableHost* host = static_cast<TableHost*>(data);
    int seat = host->seatOf(connection);
    if (seat > 0)
        host->seatedLine(seat, line, tooLong);
    else
        host->pendingLine(connection, line, tooLong);
}

void TableHost::onClosed(LineConnection& connection, void* data)
{
    TableHost* host = static_cast<TableHost*>(data);
    int seat = host->seatOf(connection);
    if (seat > 0) {
        // No reason is given because the connection has ended and nobody is left to read a bye.
        host->unseat(seat, nullptr);
        return;
    }
    for (auto it = host->pending.begin(); it != host->pending.end(); ++it) {
        if (it->connection.get() == &connection) {
            host->retire(std::move(it->connection));
            host->pending.erase(it);
            return;
        }
    }
}

// Before its hello a connection gets one chance: anything but a correct
// hello ends it.
void TableHost::pendingLine(LineConnection& connection, const std::string& line, bool tooLong)
{
    Message message;
    std::string failure;
    if (tooLong) {
        dropPending(connection, reason::lineTooLong);
        return;
    }
    if (!parseMessage(line, message, failure)) {
        dropPending(connection, failure.c_str());
        return;
    }
    if (message.type != MessageType::Hello) {
        dropPending(connection, reason::unexpected);
        return;
    }
    // Judged before the code and the name, so a player with another protocol is told so and gets
    // no wrong code counted.
    if (message.version != protocolVersion) {
        dropPending(connection, reason::version);
        return;
    }
    if (!tableCodesMatch(message.code, tableCode)) {
        writeLog("Network: wrong table code from " + escapedExcerpt(connection.peerAddress()));
        noteWrongCode(connection.peerAddress());
        dropPending(connection, reason::wrongCode);
        return;
    }
    if (!isAcceptableName(message.name)) {
        dropPending(connection, reason::badName);
        return;
    }
    admit(connection, message);
}

// The seat a name goes to: the one it sat at before, else the first never
// taken, else the first without a person; 0 when the table is full or the
// name is taken.
int TableHost::seatFor(const std::string& name) const
{
    // If Ann left seat 1 and seat 2 was never taken, Ann gets seat 1 back through formerName,
    // while Bob gets seat 2 and leaves Ann's place free. Only the host's name and those of seated
    // persons block a newcomer, not a computer's.
    if (name == seats[hostSeat - 1].name)
        return 0;
    for (int seat = 1; seat <= 3; ++seat)
        if (isPerson(seat) && seats[seat - 1].name == name)
            return 0;
    for (int seat = 1; seat <= 3; ++seat)
        if (!isPerson(seat) && seats[seat - 1].formerName == name)
            return seat;
    for (int seat = 1; seat <= 3; ++seat)
        if (!isPerson(seat) && seats[seat - 1].formerName.empty())
            return seat;
    for (int seat = 1; seat <= 3; ++seat)
        if (!isPerson(seat))
            return seat;
    return 0;
}

void TableHost::admit(LineConnection& connection, const Message& hello)
{
    int seat = seatFor(hello.name);
    if (seat == 0) {
        // seatFor gives 0 for both causes, so the names are compared again to choose the word the
        // player is told.
        bool nameTaken = false;
        for (int other = 1; other <= 4; ++other)
            nameTaken = nameTaken || (nameOf(other) == hello.name && (other == hostSeat || isPerson(other)));
        dropPending(connection, nameTaken ? reason::badName : reason::tableFull);
        return;
    }
    // Only the owner of the object changes, so the reference stays valid, and seatOf sends its
    // next lines to seatedLine.
    std::unique_ptr<LineConnection> owned;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->connection.get() == &connection) {
            owned = std::move(it->connection);
            pending.erase(it);
            break;
        }
    }
    // A connection that is already retired is not found in pending and so cannot take a seat.
    if (!owned)
        return;
    Seat& place = seats[seat - 1];
    place.connection = std::move(owned);
    place.name = hello.name;
    // Unlike name, which setSeatName may replace after the player has gone, this stays for seatFor
    // to recognise a return.
    place.formerName = hello.name;
    place.errors = 0;
    place.lastPingMs = monotonicMilliseconds();
    wrongCodes.erase(connection.peerAddress());
    writeLog("Network: a player took seat " + std::to_string(seat));
    Message welcome;
    welcome.type = MessageType::Welcome;
    welcome.version = protocolVersion;
    welcome.seat = seat;
    // Sent before seatTaken, so whatever the owner sends from that handler follows the welcome.
    place.connection->send(formatMessage(welcome));
    if (handlers.seatTaken)
        handlers.seatTaken(seat, handlers.data);
}

void TableHost::seatedLine(int seat, const std::string& line, bool tooLong)
{
    Message message;
    std::string failure;
    const char* problem = nullptr;
    if (tooLong)
        problem = reason::lineTooLong;
    else if (!parseMessage(line, message, failure))
        problem = reason::badLine;
    else if (message.type == MessageType::Play) {
        // The card and the turn are not checked here; the owner decides and can answer through
        // refuse.
        if (handlers.playAsked)
            handlers.playAsked(seat, message.card, handlers.data);
        return;
    } else if (message.type == MessageType::Leave) {
        unseat(seat, reason::left);
        return;
    } else if (message.type == MessageType::Ping) {
        return;
    } else {
        problem = reason::unexpected;
    }
    Seat& place = seats[seat - 1];
    // Errors add up over the whole stay and go back to zero in admit. Below maxErrors the player
    // is told the problem; the line that reaches it costs the seat.
    if (++place.errors >= maxErrors) {
        unseat(seat, reason::tooManyErrors);
        return;
    }
    refuse(seat, problem);
}

// Retiring instead of deleting keeps the caller's reference valid until the sweep. A connection
// that is not pending is left alone.
void TableHost::dropPending(LineConnection& connection, const char* reasonWord)
{
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->connection.get() != &connection)
            continue;
        it->connection->send(errorLine(reasonWord));
        it->connection->closeAfterSending();
        retire(std::move(it->connection));
        pending.erase(it);
        return;
    }
}

// The seat becomes a computer's at once; its person is told why when there
// is a reason to say, and the connection ends.
void TableHost::unseat(int seat, const char* reasonWord)
{
    Seat& place = seats[seat - 1];
    if (!place.connection)
        return;
    // Taken out of the seat first, so isPerson is already false when seatLeft runs and the owner
    // can rename the seat there. A repeated call returns above.
    std::unique_ptr<LineConnection> connection = std::move(place.connection);
    if (reasonWord && connection->isOpen()) {
        connection->send(byeLine(reasonWord));
        connection->closeAfterSending();
    } else {
        connection->close();
    }
    retire(std::move(connection));
    writeLog("Network: the player of seat " + std::to_string(seat) + " is gone");
    if (handlers.seatLeft)
        handlers.seatLeft(seat, handlers.data);
}

void TableHost::noteWrongCode(const std::string& address)
{
    long long now = monotonicMilliseconds();
    // Room is made only for a new address; a known one just updates its entry. The address whose
    // last wrong code is oldest goes.
    if (wrongCodes.size() >= maxRememberedAddresses && wrongCodes.find(address) == wrongCodes.end()) {
        auto oldest = wrongCodes.begin();
        for (auto it = wrongCodes.begin(); it != wrongCodes.end(); ++it)
            if (it->second.lastMs < oldest->second.lastMs)
                oldest = it;
        wrongCodes.erase(oldest);
    }
    WrongCodes& entry = wrongCodes[address];
    entry.count += 1;
    entry.lastMs = now;
    if (entry.count >= maxWrongCodes) {
        entry.refusedUntilMs = now + refusalMilliseconds;
        // Starting over gives the address maxWrongCodes tries again after the refusal, instead of
        // refusing it at the next mistake.
        entry.count = 0;
        writeLog("Network: " + escapedExcerpt(address) + " refused for 60 s after wrong codes");
    }
}

// Closed connections are deleted from a timeout, outside every handler of
// theirs (a closing one first finishes its last line).
void TableHost::retire(std::unique_ptr<LineConnection> connection)
{
    retired.push_back(std::move(connection));
    addLoopTimeout(0, onSweep, this);
}

void TableHost::onSweep(void* data)
{
    TableHost* host = static_cast<TableHost*>(data);
    std::vector<std::unique_ptr<LineConnection>> keep;
    // Connections still open are finishing their last line and get another look after 100 ms. The
    // closed ones stay in retired, pass into keep through the swap, and are deleted when keep goes
    // out of scope.
    for (auto& connection : host->retired)
        if (connection->isOpen())
            keep.push_back(std::move(connection));
    host->retired.swap(keep);
    if (!host->retired.empty())
        addLoopTimeout(100, onSweep, host);
}

// Runs once a second while any connection exists; an empty table wakes
// nobody.
void TableHost::scheduleHousekeeping()
{
    // Without this check a wake-up that accepts 32 connections could set 32 timeouts.
    if (!hasLoopTimeout(onHousekeeping, this))
        addLoopTimeout(1000, onHousekeeping, this);
}

void TableHost::onHousekeeping(void* data)
{
    static_cast<TableHost*>(data)->housekeeping();
}

void TableHost::housekeeping()
{
    long long now = monotonicMilliseconds();
    // dropPending erases entry i and the next one moves into its place, so i advances only when
    // nothing was dropped.
    for (std::size_t i = 0; i < pending.size();) {
        LineConnection& connection = *pending[i].connection;
        if (now - pending[i].acceptedMs >= helloMilliseconds) {
            dropPending(connection, reason::timeout);
            continue;
        }
        ++i;
    }
    for (int seat = 1; seat <= 3; ++seat) {
        Seat& place = seats[seat - 1];
        if (!place.connection)
            continue;
        // A connection found closed is cleared here as well; unseat then skips the bye.
        if (!place.connection->isOpen() || now - place.connection->lastHeard() >= silenceMilliseconds) {
            unseat(seat, reason::timeout);
            continue;
        }
        // lastPingMs starts at admit, so the first ping is due keepAliveMilliseconds after the
        // seat was taken.
        if (now - place.lastPingMs >= keepAliveMilliseconds) {
            Message ping;
            ping.type = MessageType::Ping;
            place.lastPingMs = now;
            place.connection->send(formatMessage(ping));
        }
    }
    for (auto it = wrongCodes.begin(); it != wrongCodes.end();) {
        // Both must hold: forgetting an entry whose refusal still runs would lift that refusal
        // early.
        if (now - it->second.lastMs > wrongCodeMemoryMs && it->second.refusedUntilMs < now)
            it = wrongCodes.erase(it);
        else
            ++it;
    }
    // Remembered wrong codes alone do not keep the timeout going. They wait for the next accepted
    // connection to start it again, and maxRememberedAddresses bounds them meanwhile.
    bool anyone = !pending.empty();
    for (int seat = 1; seat <= 3; ++seat)
        anyone = anyone || seats[seat - 1].connection != nullptr;
    if (anyone)
        addLoopTimeout(1000, onHousekeeping, this);
}
