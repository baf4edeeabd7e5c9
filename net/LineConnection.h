// One non-blocking stream socket that carries lines, watched by the event
// loop (util/InputWatch). Bytes read are cut at line feeds; a partial line is
// kept until its end arrives; a line longer than maxLineBytes is reported
// once as too long and skipped up to its end, never stored whole. Output is
// queued and written as the socket accepts it; a peer that lets more than
// maxQueuedBytes pile up is disconnected rather than buffered without bound.
//
// The owner gets each line and the end of the connection through plain
// handlers. A handler may close the connection but never deletes it: the
// owner deletes closed connections later, outside the handlers.
#pragma once

#include <cstddef>
#include <string>

class LineConnection;

// line: one line without its line feed; tooLong: a line was skipped (line
// is empty then).
using LineHandler = void (*)(LineConnection& connection, const std::string& line, bool tooLong, void* owner);
// The peer closed, the socket failed or the output overflowed; called once,
// from the event loop, not from inside the call that noticed.
using ClosedHandler = void (*)(LineConnection& connection, void* owner);

class LineConnection {
public:
    static constexpr std::size_t maxQueuedBytes = 64 * 1024;
    // Read at most this much per wake-up, so one busy peer cannot starve the
    // others and the window.
    static constexpr std::size_t maxReadPerWake = 16 * 1024;

    // Takes over fd (made non-blocking) and starts watching it.
    LineConnection(int fd, LineHandler onLine, ClosedHandler onClosed, void* owner);
    ~LineConnection();
    LineConnection(const LineConnection&) = delete;
    LineConnection& operator=(const LineConnection&) = delete;

    // Queues a line (with its line feed). False when the connection is closed
    // or the queue would exceed its bound; the connection then ends.
    bool send(const std::string& line);
    // Stops reading, writes what is queued (for a last bye) and then closes;
    // gives up and closes after two seconds at most.
    void closeAfterSending();
    // Closes at once; the closed handler is not called.
    void close();

    bool isOpen() const { return fd >= 0; }
    bool isClosing() const { return closing; }
    // The monotonic time of the last byte read.
    long long lastHeard() const { return lastHeardMs; }
    std::size_t queuedBytes() const { return output.size() - written; }
    // The peer's numeric address, for the refusal list and the log.
    const std::string& peerAddress() const { return address; }
    void* ownerData() const { return owner; }

private:
    static void onReady(int fd, int events, void* data);
    static void notifyClosed(void* data);
    static void giveUpSending(void* data);
    void readInput();
    void writeOutput();
    void fail();
    void updateWatch();

    int fd = -1;
    LineHandler lineHandler;
    ClosedHandler closedHandler;
    void* owner;
    std::string input;
    std::string output;
    std::size_t written = 0;
    bool skippingLongLine = false;
    bool closing = false;
    long long lastHeardMs = 0;
    std::string address;
};

// The numeric address of a socket's peer ("127.0.0.1", "::1"); "" on failure.
std::string peerAddressOf(int fd);
