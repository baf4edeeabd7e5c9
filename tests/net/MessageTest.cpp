// The protocol's lines: every message survives formatting and parsing, and
// lines that are not exactly a known message are refused with a reason.
#include <gtest/gtest.h>

#include "net/Message.h"
#include "net/TableCode.h"

#include <set>
#include <vector>

// Pins down the text that network play takes in: protocol lines, player names, table codes and
// command-line words. A message leaves formatMessage as one line ending in a line feed and goes
// into parseMessage without it; a refused line yields a reason and a message of type None. The
// name and code checks are plain functions tested at their limits, and the options are read word
// by word before being checked as a whole. The tests share no state.
TEST(MessageTest, EveryMessageSurvivesFormattingAndParsing)
{
    Message deal;
    deal.type = MessageType::Deal;
    deal.match = 2;
    deal.hand = 3;
    // The 0 in fifth place must survive here, although a play of card 0 is refused further down.
    deal.cards = { 1, 5, 9, 14, 0, 22, 27, 31, 38, 40 };
    deal.next = 3;
    Message seats;
    seats.type = MessageType::Seats;
    seats.names = { "Anna", "PC 2", "Jürgen", "Host" };
    seats.people = { true, false, true, true };
    Message trick;
    trick.type = MessageType::Trick;
    trick.winner = 2;
    trick.trick = { 4, 7, 12, 40 };
    trick.next = 2;
    Message bye;
    bye.type = MessageType::Bye;
    bye.reason = reason::hostLeft;
    for (const Message& original : { deal, seats, trick, bye }) {
        std::string line = formatMessage(original);
        ASSERT_EQ(line.back(), '\n');
        // The parser takes the line without its line feed, so it comes off here and is put back
        // for the comparison.
        line.pop_back();
        Message parsed;
        std::string failure;
        ASSERT_TRUE(parseMessage(line, parsed, failure)) << line;
        EXPECT_EQ(formatMessage(parsed), line + "\n");
    }
    Message parsed;
    std::string failure;
    // The unknown key "extra" is skipped, not refused, so a peer may send keys this side does not
    // know.
    ASSERT_TRUE(parseMessage(R"({"type":"hello","version":1,"code":"ABC123","name":"Ada","extra":[1]})",
        parsed, failure));
    EXPECT_EQ(parsed.type, MessageType::Hello);
    EXPECT_EQ(parsed.code, "ABC123");
    EXPECT_EQ(parsed.name, "Ada");
}

TEST(MessageTest, LinesThatAreNotExactlyAMessageAreRefused)
{
    // Most rows break a single rule: 0 and 41 lie just outside the cards 1 to 40, 7.5 is not
    // whole, 18446744073709551615 is 2^64 - 1 and must not wrap into range, and three names are
    // one short of four seats.
    const char* bad[] = {
        "",
        "garbage",
        "[1,2]",
        "{\"type\":\"play\"}",
        "{\"type\":\"play\",\"card\":0}",
        "{\"type\":\"play\",\"card\":41}",
        "{\"type\":\"play\",\"card\":\"7\"}",
        "{\"type\":\"play\",\"card\":7.5}",
        "{\"type\":\"play\",\"card\":18446744073709551615}",
        "{\"type\":\"dance\"}",
        "{\"type\":7}",
        "{\"type\":\"play\",\"card\":7",
        "{\"type\":\"hello\",\"version\":1,\"code\":\"x\",\"name\":\"\xff\xfe\"}",
        "{\"type\":\"seats\",\"names\":[\"a\",\"b\",\"c\"],\"people\":[true,true,true]}",
        "{\"type\":\"deal\",\"match\":1,\"hand\":1,\"cards\":[1,2,3],\"next\":1}",
        "{\"type\":\"match\",\"totals\":[1,2,3,4],\"winners\":[true,true,true,true],\"cancelled\":1}",
        "{\"type\":\"error\",\"reason\":\"%s%n\"}",
    };
    for (const char* line : bad) {
        Message parsed;
        std::string failure;
        EXPECT_FALSE(parseMessage(line, parsed, failure)) << line;
        EXPECT_EQ(failure, reason::badLine) << line;
        EXPECT_EQ(parsed.type, MessageType::None);
    }
    Message parsed;
    std::string failure;
    // The text around the padding adds 24 bytes, so the line is maxLineBytes + 24 long. An unknown
    // key is otherwise allowed, which leaves the length as the only ground for refusal.
    std::string huge = "{\"type\":\"ping\",\"pad\":\"" + std::string(maxLineBytes, 'x') + "\"}";
    EXPECT_FALSE(parseMessage(huge, parsed, failure));
    EXPECT_EQ(failure, reason::lineTooLong);
    // Deep nesting must end in a refusal, not in exhausted recursion; which reason is given is
    // left open.
    std::string deep(3000, '[');
    EXPECT_FALSE(parseMessage(deep, parsed, failure));
}

TEST(MessageTest, NamesAreShortPrintableUtf8)
{
    EXPECT_TRUE(isAcceptableName("Ada"));
    EXPECT_TRUE(isAcceptableName("Ñoño Ölaf"));
    // Exactly 16 characters, the longest name allowed; the next line has 17.
    EXPECT_TRUE(isAcceptableName("sixteen chars ok"));
    EXPECT_FALSE(isAcceptableName("seventeen chars!!"));
    EXPECT_FALSE(isAcceptableName(""));
    EXPECT_FALSE(isAcceptableName("   "));
    EXPECT_FALSE(isAcceptableName("tab\there"));
    // An overlong encoding of "/", and below it an encoded surrogate (U+D800): both have the bit
    // pattern of UTF-8 but are invalid.
    EXPECT_FALSE(isAcceptableName("\xc0\xaf"));
    EXPECT_FALSE(isAcceptableName("\xed\xa0\x80"));
    // The backslash is escaped too, so an escape in the result cannot be confused with the same
    // characters in the input.
    EXPECT_EQ(escapedExcerpt("a\nb\\%n\xff", 40), "a\\x0Ab\\x5C%n\\xFF");
    // The limit counts characters of the input; the dots come on top, giving seven here.
    EXPECT_EQ(escapedExcerpt(std::string(50, 'z'), 4), "zzzz...");
}

TEST(MessageTest, TableCodesAreSixUnambiguousCharactersComparedWhole)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string code = makeTableCode();
        ASSERT_EQ(code.size(), tableCodeLength);
        // Characters easily mistaken for one another are left out of generated codes.
        EXPECT_EQ(code.find_first_of("0O1IL5S2Z8B6"), std::string::npos) << code;
        EXPECT_TRUE(isAcceptableTableCode(code));
        seen.insert(code);
    }
    // Leaves room for a few chance repeats among 50 codes, yet fails if the generator keeps giving
    // the same ones.
    EXPECT_GT(seen.size(), 45u);
    EXPECT_TRUE(tableCodesMatch("ACDEFG", "ACDEFG"));
    EXPECT_TRUE(tableCodesMatch("acdefg", "ACDEFG"));
    EXPECT_FALSE(tableCodesMatch("ACDEFH", "ACDEFG"));
    EXPECT_FALSE(tableCodesMatch("ACDEF", "ACDEFG"));
    // Guards the length check: a comparison that wrapped around the shorter code would accept the
    // doubled one.
    EXPECT_FALSE(tableCodesMatch("ACDEFGACDEFG", "ACDEFG"));
    EXPECT_FALSE(tableCodesMatch("", "ACDEFG"));
    EXPECT_FALSE(tableCodesMatch("", ""));
    EXPECT_FALSE(isAcceptableTableCode("ABC12"));
    EXPECT_FALSE(isAcceptableTableCode("ABC-123"));
}

#include "net/NetworkOptions.h"

TEST(MessageTest, TheCommandLineOfNetworkPlay)
{
    // A result of 1 means the option was read, 0 that it is not a network option, -1 that its
    // value is bad or lacking. The last field is the complaint of checkNetworkOptions, "" for
    // none.
    struct Case {
        std::vector<const char*> words;
        int result;
        NetworkOptions::Mode mode;
        int port;
        const char* host;
        const char* check;
    };
    // The minimum code length binds only the host: "--join" with code "x" passes the check,
    // "--host" with "ABC" does not.
    const Case cases[] = {
        { { "--host" }, 1, NetworkOptions::Mode::Host, 47474, "", "" },
        { { "--host", "5000" }, 1, NetworkOptions::Mode::Host, 5000, "", "" },
        { { "--host", "--bind", "127.0.0.1" }, 1, NetworkOptions::Mode::Host, 47474, "", "" },
        { { "--join", "table.lan:4000", "--code", "KMN479" }, 1, NetworkOptions::Mode::Join, 4000, "table.lan", "" },
        { { "--join", "[::1]", "--code", "x" }, 1, NetworkOptions::Mode::Join, 47474, "::1", "" },
        { { "--join", "h:70000" }, -1, NetworkOptions::Mode::Join, 47474, "", "" },
        { { "--join", "h" }, 1, NetworkOptions::Mode::Join, 47474, "h", "--join needs --code CODE" },
        { { "--bind", "::1" }, 1, NetworkOptions::Mode::Alone, 47474, "", "--bind goes with --host" },
        { { "--host", "--code", "ABC" }, 1, NetworkOptions::Mode::Host, 47474, "", "--code needs at least 6 letters or digits" },
        { { "--name", "\x1b[2J" }, -1, NetworkOptions::Mode::Alone, 47474, "", "" },
        { { "--name" }, -1, NetworkOptions::Mode::Alone, 47474, "", "" },
        { { "--scale" }, 0, NetworkOptions::Mode::Alone, 47474, "", "" },
    };
    for (const Case& c : cases) {
        // No null pointer closes this argv, so the reader must go by the count, as with "--name"
        // standing last.
        std::vector<char*> argv { const_cast<char*>("velmarino") };
        for (const char* word : c.words)
            argv.push_back(const_cast<char*>(word));
        NetworkOptions options;
        std::string error;
        int result = 1;
        // The reader moves i past a value it consumes: after "--host" takes "5000", the loop's own
        // step must not meet "5000" as an option.
        for (int i = 1; i < static_cast<int>(argv.size()) && result == 1; ++i)
            result = readNetworkOption(static_cast<int>(argv.size()), argv.data(), i, options, error);
        EXPECT_EQ(result, c.result) << c.words[0] << " " << error;
        if (result != 1)
            continue;
        EXPECT_EQ(options.mode, c.mode) << c.words[0];
        EXPECT_EQ(options.port, c.port) << c.words[0];
        EXPECT_EQ(options.joinHost, c.host);
        EXPECT_EQ(checkNetworkOptions(options), c.check);
    }
    EXPECT_EQ(playerNameFor("Ada", "Bob"), "Ada");
    EXPECT_EQ(playerNameFor("", "Bob"), "Bob");
    // The fallback name is cut to the 16 characters a name may have.
    EXPECT_EQ(playerNameFor("", "a very long name of someone"), "a very long name");
    EXPECT_FALSE(playerNameFor("", "").empty());
}
