// The record line format: what the writer writes reads back to the same
// event, and the reader refuses every line the writer does not write.
#include "records/RecordEvent.h"

#include <gtest/gtest.h>

namespace {

// The lines carry no line feed, since the parser takes a line without it and appendRecordEvent
// adds it. The match line appears twice, once for each result. A test below picks the play line by
// its index, so the order matters.
const char* const writtenLines[] = {
    "{\"type\":\"deal\",\"match\":1,\"hand\":1,\"deck\":[24,7,18,36,34,16,27,13,10,22,3,28,11,20,"
    "4,21,17,12,9,8,30,23,19,14,40,25,39,5,37,2,26,6,15,35,31,29,38,1,32,33]}",
    "{\"type\":\"play\",\"seat\":2,\"card\":4}",
    "{\"type\":\"trick\",\"winner\":1,\"cards\":[10,4,5,6]}",
    "{\"type\":\"hand\",\"points\":[0,11,11,11],\"totals\":[40,11,31,11]}",
    "{\"type\":\"match\",\"totals\":[51,30,40,35],\"result\":\"won\"}",
    "{\"type\":\"match\",\"totals\":[20,30,40,51],\"result\":\"lost\"}",
};

TEST(RecordEvent, WrittenLinesReadBackAndAreWrittenTheSame)
{
    for (const char* line : writtenLines) {
        RecordEvent event;
        ASSERT_TRUE(parseRecordEvent(line, event)) << line;
        std::string written;
        appendRecordEvent(written, event);
        EXPECT_EQ(written, std::string(line) + "\n");
    }
    // The round trip alone would also pass if reading and writing mixed up two fields in the same
    // way, so the values of one event are checked directly.
    RecordEvent play;
    ASSERT_TRUE(parseRecordEvent(writtenLines[1], play));
    EXPECT_EQ(play.type, RecordEventType::Play);
    EXPECT_EQ(play.seat, 2);
    EXPECT_EQ(play.card, 4);
}

TEST(RecordEvent, RefusesEveryOtherForm)
{
    // Most of these are one step away from a written line: a blank, another key order, a key too
    // many, twice or missing, another spelling of a number, a value out of range. The long card
    // number is 2 to the power of 64 plus 1, which would wrap to the valid card 1 in 64 bits.
    const char* const refused[] = {
        "",
        "{}",
        "[]",
        "null",
        "{\"type\":\"play\",\"seat\":2,\"card\":4",
        "{\"type\":\"play\",\"seat\":2,\"card\":4}x",
        "{\"type\":\"play\", \"seat\":2,\"card\":4}",
        "{\"seat\":2,\"type\":\"play\",\"card\":4}",
        "{\"type\":\"play\",\"seat\":2,\"card\":4,\"extra\":1}",
        "{\"type\":\"play\",\"seat\":2,\"seat\":3,\"card\":4}",
        "{\"type\":\"play\",\"seat\":2}",
        "{\"type\":\"play\",\"seat\":2,\"card\":4.0}",
        "{\"type\":\"play\",\"seat\":2,\"card\":4e0}",
        "{\"type\":\"play\",\"seat\":2,\"card\":-0}",
        "{\"type\":\"play\",\"seat\":2,\"card\":04}",
        "{\"type\":\"play\",\"seat\":2,\"card\":\"4\"}",
        "{\"type\":\"play\",\"seat\":5,\"card\":4}",
        "{\"type\":\"play\",\"seat\":0,\"card\":4}",
        "{\"type\":\"play\",\"seat\":2,\"card\":41}",
        "{\"type\":\"play\",\"seat\":2,\"card\":18446744073709551617}",
        "{\"type\":\"Play\",\"seat\":2,\"card\":4}",
        "{\"type\":\"pass\",\"seat\":2,\"card\":4}",
        "{\"type\":\"trick\",\"winner\":1,\"cards\":[10,4,5]}",
        "{\"type\":\"trick\",\"winner\":1,\"cards\":[10,4,5,6,7]}",
        "{\"type\":\"trick\",\"winner\":1,\"cards\":[10,4,5,0]}",
        "{\"type\":\"hand\",\"points\":[0,11,11,-1],\"totals\":[40,11,31,11]}",
        "{\"type\":\"match\",\"totals\":[51,30,40,35],\"result\":\"drawn\"}",
        "{\"type\":\"deal\",\"match\":0,\"hand\":1,\"deck\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"
        "16,"
        "17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40]}",
        "{\"type\":\"deal\",\"match\":1,\"hand\":1,\"deck\":[1,2,3]}",
        "{\"type\":\"play\",\"seat\":2,\"card\":4}\r",
    };
    for (const char* line : refused) {
        RecordEvent event;
        EXPECT_FALSE(parseRecordEvent(line, event)) << line;
    }
    RecordEvent event;
    // JSON itself allows blanks behind a value, but the writer writes none; this line is 633 bytes
    // long instead of 33.
    std::string padded
        = std::string("{\"type\":\"play\",\"seat\":2,\"card\":4}") + std::string(600, ' ');
    EXPECT_FALSE(parseRecordEvent(padded, event));
    // The length of 34 takes in the zero byte behind the 33 bytes of a valid line. Without it the
    // string would end before that byte and the line would be accepted.
    EXPECT_FALSE(
        parseRecordEvent(std::string("{\"type\":\"play\",\"seat\":2,\"card\":4}\0", 34), event));
}

} // namespace
