// One line of the table's network protocol as a plain value, and the strict
// conversion between it and its text: one JSON object per line, UTF-8, at
// most maxLineBytes bytes before the line feed. The words of the game events
// are those of the self-play records (deal, card, trick, hand, match); hello,
// welcome, seats, play, continue, leave, error, bye and ping seat the players
// and keep the connection alive. docs/protocol.md lists every message.
//
// parseMessage accepts a line only when it is a JSON object whose "type" is a
// known word and whose fields have the types and ranges that word needs;
// anything else is refused with a reason, never guessed at. Unknown fields
// are ignored, so a later version may add some.
#pragma once

#include <array>
#include <string>

const int protocolVersion = 1;
const std::size_t maxLineBytes = 4096;
const int maxNameCharacters = 16;

enum class MessageType {
    None,
    Hello, // client: version, code, name
    Welcome, // host: version, seat
    Seats, // host: names of the four seats, which are people
    Deal, // host: match, hand, the receiving seat's cards, the table as it stands, next
    Card, // host: seat, card, next
    Trick, // host: winner, cards by seat, next
    Hand, // host: points, totals
    Match, // host: totals, winners
    Play, // client: card
    Continue, // host: the hand panel closes, the next deal follows
    Leave, // client: the player leaves the table
    Error, // host: reason (a fixed word)
    Bye, // host: reason; the connection closes after it
    Ping // either: keep-alive, answered by nothing
};

struct Message {
    MessageType type = MessageType::None;
    int version = 0;
    std::string code;
    std::string name;
    // A seat 1 to 4, 0 for none (welcome, card; next: who plays next).
    int seat = 0;
    int card = 0;
    int next = 0;
    int winner = 0;
    int match = 0;
    int hand = 0;
    // deal: the cards of the receiving seat only, 0 for none.
    std::array<int, 10> cards {};
    // trick: the four cards by seat, seat 1 first; deal: the cards lying on
    // the trick places (0 for none) and how many cards each hand holds.
    std::array<int, 4> trick {};
    std::array<int, 4> counts {};
    std::array<int, 4> points {};
    std::array<int, 4> totals {};
    // seats: the names of seats 1 to 4 and which of them are people;
    // match: which seats won.
    std::array<std::string, 4> names;
    std::array<bool, 4> people {};
    std::array<bool, 4> winners {};
    // match: the host cancelled it.
    bool cancelled = false;
    // error and bye: one of the reason words below.
    std::string reason;
};

// Reasons of error and bye.
namespace reason {
const char* const badLine = "bad-line"; // not JSON, not an object, bad fields
const char* const lineTooLong = "line-too-long";
const char* const unexpected = "unexpected"; // a message out of place
const char* const version = "version";
const char* const wrongCode = "wrong-code";
const char* const refused = "refused"; // too many wrong codes from the address
const char* const badName = "bad-name";
const char* const tableFull = "table-full";
const char* const busy = "busy"; // too many connections waiting
const char* const timeout = "timeout"; // no hello in time, or silence
const char* const notYourTurn = "not-your-turn";
const char* const notInHand = "not-in-hand";
const char* const sticksNotAllowed = "sticks-not-allowed";
const char* const cardNotAllowed = "card-not-allowed";
const char* const slow = "slow"; // output not read
const char* const hostLeft = "host-left";
const char* const left = "left";
const char* const tooManyErrors = "too-many-errors";
}

const char* messageTypeWord(MessageType type);

// Parses one line (without its line feed). On failure returns false and sets
// failure to a reason word (reason::badLine or reason::lineTooLong).
bool parseMessage(const std::string& line, Message& message, std::string& failure);
// The line for a message, ending in a line feed; only the fields its type
// uses are written.
std::string formatMessage(const Message& message);

// A name the others may see: 1 to 16 characters of valid UTF-8, no control
// characters, not only blanks.
bool isAcceptableName(const std::string& name);
// A log-safe excerpt of untrusted text: printable ASCII kept, everything else
// as \xNN, at most maxBytes of the input.
std::string escapedExcerpt(const std::string& text, std::size_t maxBytes = 40);
