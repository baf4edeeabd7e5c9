/*
 * Moves bytes between a socket and the owner's handlers, driven by onReady. Arriving bytes gather
 * in input until a line feed hands them over; outgoing lines join output, where written marks how
 * much the socket has taken. An fd of -1 is the closed state, and because a handler can close the
 * connection midway, the read loops test it again after each line. A failure goes through fail,
 * which closes now and reports later; a plain close reports nothing.
 */
#include "LineConnection.h"

#include "Message.h"
#include "util/InputWatch.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

std::string peerAddressOf(int fd)
{
    sockaddr_storage peer {};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return "";
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const in6_addr& address = reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr;
        // An IPv4 peer on a dual-stack socket counts as its IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&address))
            inet_ntop(AF_INET, address.s6_addr + 12, text, sizeof text);
        else
            inet_ntop(AF_INET6, &address, text, sizeof text);
    } else {
        return "local";
    }
    return text;
}

LineConnection::LineConnection(int socketFd, LineHandler onLine, ClosedHandler onClosed, void* ownerData)
    : fd(socketFd)
    , lineHandler(onLine)
    , closedHandler(onClosed)
    , owner(ownerData)
{
    // A negative fd gives an object that is closed from the start: nothing is watched and no
    // handler is called.
    if (fd < 0)
        return;
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Lines are small and each one matters at once: without this, a second
    // line waits for the peer's delayed acknowledgement of the first.
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    lastHeardMs = monotonicMilliseconds();
    address = peerAddressOf(fd);
    addInputWatch(fd, inputReadable, onReady, this);
}

LineConnection::~LineConnection()
{
    // Pending timeouts hold this pointer, so they must go before the memory does, or the loop
    // would call into a deleted object.
    close();
    removeLoopTimeout(notifyClosed, this);
    removeLoopTimeout(giveUpSending, this);
}

void LineConnection::close()
{
    if (fd < 0)
        return;
    // The watch is removed while fd still names this socket; after ::close the system may give the
    // same number to a new one.
    removeInputWatch(fd);
    ::close(fd);
    fd = -1;
    input.clear();
    output.clear();
    written = 0;
}

// The owner hears of the end from the loop, so a send inside its own
// handler never re-enters it.
void LineConnection::fail()
{
    close();
    addLoopTimeout(0, notifyClosed, this);
}

void LineConnection::notifyClosed(void* data)
{
    LineConnection* connection = static_cast<LineConnection*>(data);
    if (connection->closedHandler)
        connection->closedHandler(*connection, connection->owner);
}

bool LineConnection::send(const std::string& line)
{
    if (fd < 0 || closing)
        return false;
    // With 65,000 bytes waiting, a line of 536 still fits the 65,536 bound and one of 537 ends the
    // connection.
    if (queuedBytes() + line.size() > maxQueuedBytes) {
        fail();
        return false;
    }
    if (written > 0 && written == output.size()) {
        output.clear();
        written = 0;
    }
    output += line;
    writeOutput();
    return fd >= 0;
}

void LineConnection::closeAfterSending()
{
    if (fd < 0)
        return;
    closing = true;
    shutdown(fd, SHUT_RD);
    if (queuedBytes() == 0) {
        close();
        return;
    }
    updateWatch();
    // If the output drains sooner, writeOutput closes the socket and this timeout later finds fd
    // at -1 and does nothing.
    addLoopTimeout(2000, giveUpSending, this);
}

void LineConnection::giveUpSending(void* data)
{
    static_cast<LineConnection*>(data)->close();
}

void LineConnection::updateWatch()
{
    if (fd < 0)
        return;
    int events = closing ? 0 : inputReadable;
    if (queuedBytes() > 0)
        events |= inputWritable;
    setInputWatchEvents(fd, events);
}

void LineConnection::writeOutput()
{
    while (fd >= 0 && written < output.size()) {
        // MSG_NOSIGNAL makes a write to a vanished peer return an error; otherwise SIGPIPE would
        // by default end the process.
        ssize_t sent = ::send(fd, output.data() + written, output.size() - written, MSG_NOSIGNAL);
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        fail();
        return;
    }
    if (written == output.size()) {
        output.clear();
        written = 0;
        if (closing) {
            close();
            return;
        }
    } else if (written > maxQueuedBytes) {
        // Sent bytes are dropped from the front only once more than 64 KiB of them have piled up,
        // so a slow peer does not cost a move of the whole queue at each partial write.
        output.erase(0, written);
        written = 0;
    }
    updateWatch();
}

void LineConnection::readInput()
{
    char buffer[4096];
    std::size_t total = 0;
    while (fd >= 0 && !closing && total < maxReadPerWake) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got == 0) {
            fail();
            return;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                fail();
            return;
        }
        total += static_cast<std::size_t>(got);
        lastHeardMs = monotonicMilliseconds();
        for (ssize_t i = 0; i < got && fd >= 0 && !closing; ++i) {
            char c = buffer[i];
            if (c == '\n') {
                if (skippingLongLine) {
                    skippingLongLine = false;
                    continue;
                }
                if (!input.empty() && input.back() == '\r')
                    input.pop_back();
                std::string line;
                // Input is empty before the handler runs and the handler reads a local string, so
                // a close from inside it, which clears input, cannot change the line in its hands.
                line.swap(input);
                lineHandler(*this, line, false, owner);
                continue;
            }
            if (skippingLongLine)
                continue;
            // A line of exactly 4096 bytes is accepted. Byte 4097, unless it is the line feed,
            // drops what was kept and reports the line at once, before its end has arrived.
            if (input.size() >= maxLineBytes) {
                input.clear();
                skippingLongLine = true;
                lineHandler(*this, std::string(), true, owner);
                continue;
            }
            input += c;
        }
    }
}

void LineConnection::onReady(int, int events, void* data)
{
    LineConnection* connection = static_cast<LineConnection*>(data);
    if ((events & inputWritable) && connection->fd >= 0)
        connection->writeOutput();
    if ((events & inputReadable) && connection->fd >= 0 && !connection->closing)
        connection->readInput();
    // When input is readable too, readInput takes the last bytes and meets the end itself, so
    // lines sent just before the peer closed are still delivered.
    if ((events & inputClosed) && connection->fd >= 0 && !(events & inputReadable))
        connection->fail();
}
