// The host's door and seats over real loopback sockets, the loop driven by
// runInputWatchesOnce: who gets in, who is turned away and why, what a seated
// person's lines reach, and the joining side against the same host.
#include <gtest/gtest.h>

#include "net/TableClient.h"
#include "net/TableHost.h"
#include "util/InputWatch.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs a real TableHost on loopback and talks to it through raw sockets or a TableClient, all in
// one thread. Sockets are served only while pump runs the watches, so a test writes, pumps, and
// only then checks; RawClient::heard does its own pumping. The host's callbacks append to the
// fixture's Heard, which the tests compare with the expected seats and plays. After each test the
// host is destroyed and no watch may remain.
struct Heard {
    std::vector<int> taken;
    std::vector<int> left;
    std::vector<std::pair<int, int>> plays;
};

// The handlers are plain functions, so their record arrives as data, which SetUp points at the
// fixture's Heard.
void onTaken(int seat, void* data) { static_cast<Heard*>(data)->taken.push_back(seat); }
void onLeft(int seat, void* data) { static_cast<Heard*>(data)->left.push_back(seat); }
void onPlay(int seat, int card, void* data) { static_cast<Heard*>(data)->plays.push_back({ seat, card }); }

// Runs the watches for about milliseconds.
void pump(int milliseconds)
{
    long long end = monotonicMilliseconds() + milliseconds;
    while (monotonicMilliseconds() < end)
        runInputWatchesOnce(5);
}

// A raw client: a blocking-free socket the test writes to and reads from.
class RawClient {
public:
    explicit RawClient(int port)
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // This blocking connect succeeds without a pump, because the kernel completes the
        // handshake for a listening socket before the program accepts it.
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(fd); }
    // MSG_NOSIGNAL turns a write to a connection the host has closed into a failed assertion
    // instead of a SIGPIPE that would end the test program.
    void say(const std::string& text) { ASSERT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), (ssize_t)text.size()); }
    // Everything the host sent so far; closed tells whether it also hung up.
    std::string heard()
    {
        // The host must run first, to read what was said and to answer it.
        pump(60);
        char buffer[8192];
        for (;;) {
            ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // Zero is an orderly close, and errors such as a reset count as hanging up too. EAGAIN
            // only means that nothing more has arrived yet.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                closed = true;
            break;
        }
        // Returns all text since the connection began, not just the new part, so a later search
        // can also find an earlier reply.
        return received;
    }
    int fd = -1;
    bool connected = false;
    bool closed = false;
    std::string received;
};

std::string hello(const std::string& code, const std::string& name)
{
    return "{\"type\":\"hello\",\"version\":1,\"code\":\"" + code + "\",\"name\":\"" + name + "\"}\n";
}

class TableHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        handlers.seatTaken = onTaken;
        handlers.seatLeft = onLeft;
        handlers.playAsked = onPlay;
        handlers.data = &heard;
        host.reset(new TableHost(handlers));
        std::string failure;
        // Port 0 lets the system choose a free port; the tests ask host->port() for it.
        ASSERT_TRUE(host->open("127.0.0.1", 0, "KMN479", failure)) << failure;
        // Occupies the name "Host", so that a newcomer asking for it is turned away with bad-name.
        host->setSeatName(4, "Host");
    }
    void TearDown() override
    {
        host.reset();
        // Gives the loop a chance to finish pending work before the watches are counted.
        pump(20);
        EXPECT_EQ(inputWatchCount(), 0u);
    }
    // Declared before the host so that it outlives it, as the host's callbacks write here.
    Heard heard;
    HostHandlers handlers;
    std::unique_ptr<TableHost> host;
};

} // namespace

TEST_F(TableHostTest, OnlyACorrectHelloGetsASeatAndEveryOtherFirstLineIsTurnedAway)
{
    struct Case {
        std::string first;
        const char* reply;
    };
    // Only the first row spends a wrong code. All clients share one address, and maxWrongCodes of
    // them would shut out Ada, Bob and Carl below. An empty reply marks a hello that is accepted.
    const Case cases[] = {
        { hello("KMN470", "Eve"), "wrong-code" },
        { "garbage\n", "bad-line" },
        { "{\"type\":\"play\",\"card\":4}\n", "unexpected" },
        { "{\"type\":\"hello\",\"version\":9,\"code\":\"KMN479\",\"name\":\"Old\"}\n", "version" },
        { hello("KMN479", "Host"), "bad-name" },
        { hello("KMN479", "\\u0007bell"), "bad-name" },
        { hello("KMN479", "%s%s%n"), "" },
    };
    // Keeps the connections open to the end: if the "%s%s%n" client were closed, seat 1 would be
    // free again and Ada would not get seat 2.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (const Case& c : cases) {
        clients.emplace_back(new RawClient(host->port()));
        RawClient& client = *clients.back();
        ASSERT_TRUE(client.connected);
        client.say(c.first);
        std::string got = client.heard();
        if (*c.reply) {
            EXPECT_NE(got.find(std::string("\"error\"")), std::string::npos) << c.first;
            EXPECT_NE(got.find(c.reply), std::string::npos) << got;
            EXPECT_TRUE(client.closed) << c.first;
        } else {
            // A name is only a value: "%s%n" sits down like any other.
            EXPECT_NE(got.find("\"welcome\""), std::string::npos) << got;
        }
    }
    RawClient ada(host->port());
    // The code is accepted in lower case.
    ada.say(hello("kmn479", "Ada"));
    EXPECT_NE(ada.heard().find("{\"seat\":2,\"type\":\"welcome\",\"version\":1}"), std::string::npos) << ada.received;
    EXPECT_FALSE(ada.closed);
    EXPECT_EQ(heard.taken, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(host->isPerson(2));
    EXPECT_EQ(host->nameOf(2), "Ada");

    // A third person fills the last seat; a fourth finds the table full.
    RawClient bob(host->port()), carl(host->port());
    bob.say(hello("KMN479", "Bob"));
    EXPECT_NE(bob.heard().find("\"seat\":3"), std::string::npos);
    carl.say(hello("KMN479", "Carl"));
    EXPECT_NE(carl.heard().find("table-full"), std::string::npos);
    EXPECT_TRUE(carl.closed);
}

TEST_F(TableHostTest, FiveWrongCodesFromOneAddressRefuseItAndAFullDoorSaysBusy)
{
    for (int i = 0; i < TableHost::maxWrongCodes; ++i) {
        // Every guess uses a new connection, closed at the end of its round, so the wrong codes
        // must be counted by address.
        RawClient guess(host->port());
        guess.say(hello("AAAAA" + std::to_string(i), "Eve"));
        EXPECT_NE(guess.heard().find("wrong-code"), std::string::npos);
    }
    EXPECT_TRUE(host->isRefused("127.0.0.1"));
    RawClient right(host->port());
    // Even the right code is turned away once the address is refused.
    right.say(hello("KMN479", "Eve"));
    EXPECT_NE(right.heard().find("refused"), std::string::npos);
    EXPECT_TRUE(right.closed);
    EXPECT_TRUE(heard.taken.empty());
}

TEST_F(TableHostTest, NoMoreThanEightConnectionsWaitForTheirHello)
{
    std::vector<std::unique_ptr<RawClient>> waiting;
    for (int i = 0; i < 12; ++i)
        waiting.emplace_back(new RawClient(host->port()));
    pump(100);
    // Twelve connect and none says hello: eight may wait, and the other 12 - 8 = 4 are told busy
    // and closed.
    EXPECT_EQ(host->pendingCount(), TableHost::maxPending);
    int busy = 0;
    // heard() must come first in the condition, since it is what updates closed.
    for (auto& client : waiting)
        if (client->heard().find("busy") != std::string::npos && client->closed)
            ++busy;
    EXPECT_EQ(busy, 4);
}

TEST_F(TableHostTest, ASeatedPersonsPlaysReachTheOwnerAndRepeatedBadLinesUnseatIt)
{
    RawClient ada(host->port());
    ada.say(hello("KMN479", "Ada"));
    ada.heard();
    // The last line stops in the middle of a word. The pump makes the host read this half alone,
    // so it must keep it until the rest arrives. The ping between the plays must not show up as a
    // play.
    ada.say("{\"type\":\"play\",\"card\":17}\n{\"type\":\"ping\"}\n{\"type\":\"pl");
    pump(50);
    ada.say("ay\",\"card\":18}\n");
    ada.heard();
    EXPECT_EQ(heard.plays, (std::vector<std::pair<int, int>> { { 1, 17 }, { 1, 18 } }));

    // A line too long is skipped to its end and answered; the seat stays.
    ada.say(std::string(20000, 'x') + "\n");
    EXPECT_NE(ada.heard().find("line-too-long"), std::string::npos);
    EXPECT_TRUE(host->isPerson(1));
    // The welcome is well formed but not something a seated person may send. With the overlong
    // line before, these make four refused lines that still leave the seat; the next one costs it.
    ada.say("{\"type\":\"welcome\",\"version\":1,\"seat\":2}\nnonsense\n{}\n");
    std::string got = ada.heard();
    EXPECT_NE(got.find("unexpected"), std::string::npos);
    EXPECT_TRUE(host->isPerson(1));
    ada.say("nonsense\n");
    got = ada.heard();
    EXPECT_NE(got.find("too-many-errors"), std::string::npos) << got;
    EXPECT_TRUE(ada.closed);
    EXPECT_FALSE(host->isPerson(1));
    EXPECT_EQ(heard.left, (std::vector<int> { 1 }));

    // The same name comes back to the same seat, even after a newcomer.
    RawClient bob(host->port());
    // Bob gets seat 2 although seat 1 is empty, because that one is kept for Ada's return.
    bob.say(hello("KMN479", "Bob"));
    EXPECT_NE(bob.heard().find("\"seat\":2"), std::string::npos);
    RawClient again(host->port());
    again.say(hello("KMN479", "Ada"));
    EXPECT_NE(again.heard().find("\"seat\":1"), std::string::npos);
    // A peer that hangs up is unseated at once.
    close(bob.fd);
    // Gives the destructor an open descriptor of its own to close; the old number is already
    // closed and could by then belong to another socket.
    bob.fd = socket(AF_INET, SOCK_STREAM, 0);
    pump(50);
    EXPECT_EQ(heard.left, (std::vector<int> { 1, 2 }));
}

namespace {

struct ClientSeen {
    std::vector<MessageType> types;
    std::string ended;
};

void clientReceived(const Message& message, void* data) { static_cast<ClientSeen*>(data)->types.push_back(message.type); }
void clientEnded(const std::string& why, void* data) { static_cast<ClientSeen*>(data)->ended = why; }

} // namespace

TEST_F(TableHostTest, AJoiningClientGetsItsSeatAndHearsTheHostLeave)
{
    // Declared before the client, and so destroyed after it, because the client's callbacks write
    // here.
    ClientSeen seen;
    ClientHandlers clientHandlers;
    clientHandlers.received = clientReceived;
    clientHandlers.ended = clientEnded;
    clientHandlers.data = &seen;
    TableClient client(clientHandlers);
    std::string failure;
    ASSERT_TRUE(client.connect("127.0.0.1", host->port(), "KMN479", "Ada", failure)) << failure;
    // Host and client are served by the same loop, so one pump carries the hello over and the
    // welcome back.
    pump(150);
    EXPECT_EQ(client.seat(), 1);
    EXPECT_TRUE(client.isConnected());
    client.play(23);
    pump(50);
    EXPECT_EQ(heard.plays, (std::vector<std::pair<int, int>> { { 1, 23 } }));
    host->send(1, host->seatsMessage());
    // Closes right behind the seats message, which must still reach the client before the
    // connection ends.
    host->closeTable();
    pump(100);
    // Stops the test here if messages are lacking, since the next lines index the vector.
    ASSERT_GE(seen.types.size(), 2u);
    EXPECT_EQ(seen.types[0], MessageType::Welcome);
    EXPECT_EQ(seen.types[1], MessageType::Seats);
    EXPECT_EQ(seen.ended, "host-left");
    EXPECT_FALSE(client.isConnected());

    std::string host2;
    int port = 0;
    EXPECT_TRUE(splitHostAndPort("example:123", 47474, host2, port));
    EXPECT_EQ(host2, "example");
    EXPECT_EQ(port, 123);
    // The brackets separate the colons of an IPv6 address from the one before the port, and are
    // dropped from the result.
    EXPECT_TRUE(splitHostAndPort("[::1]:9", 47474, host2, port));
    EXPECT_EQ(host2, "::1");
    // port still holds 9 from the call before, so the default must really be written.
    EXPECT_TRUE(splitHostAndPort("10.1.2.3", 47474, host2, port));
    EXPECT_EQ(port, 47474);
    // Ports run from 1 to 65535, so 0 and 99999 fail. A colon with nothing after it is an error
    // too, not a request for the default.
    EXPECT_FALSE(splitHostAndPort("h:0", 47474, host2, port));
    EXPECT_FALSE(splitHostAndPort("h:99999", 47474, host2, port));
    EXPECT_FALSE(splitHostAndPort("h:", 47474, host2, port));
}
