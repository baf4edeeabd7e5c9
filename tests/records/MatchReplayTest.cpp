// The replay of a match record by the rules: every whole prefix of a played
// match rebuilds the state the table had there, a line cut short anywhere is
// dropped, and a record that breaks a rule is refused at the line that
// breaks it.
#include "records/MatchReplay.h"
#include "records/MatchRecordWriter.h"
#include "records/RecordEvent.h"

#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "util/Random.h"

namespace {

// The two lists run in step: the text up to ends[i] is a record that should replay to states[i].
// The ends are byte offsets just past a line feed, so a prefix taken there holds whole lines only.
struct PlayedMatch {
    std::string text;
    // After each change: where its lines end and the state it left.
    std::vector<size_t> ends;
    std::vector<std::string> states;
};

// The seed is set before the first change, so the same arguments give the same match on each run.
// A change is made first, then written with the game as it left it, then measured; an offset taken
// before the write would miss the change's own lines.
PlayedMatch playMatch(unsigned seed, bool keepHumanTrick)
{
    seedRandom(seed);
    PlayedMatch played;
    GameState game;
    game.keepHumanTrick = keepHumanTrick;
    MatchRecordWriter writer;
    // The ceiling keeps a match that never ends from hanging the test. Its text then has no end
    // line, and a replay of the whole that expects Ended fails.
    for (int changes = 0; changes < 2000; ++changes) {
        const TableChange change = nextChange(game);
        writer.appendChange(played.text, change, game);
        played.ends.push_back(played.text.size());
        played.states.push_back(stateOf(game));
        if (change.matchEnded)
            break;
    }
    return played;
}

// Each call replays into a new GameState, so nothing carries over from one record to the next. The
// state is written out whatever the outcome was.
MatchReplay replay(const std::string& text, std::string* state = nullptr)
{
    GameState game;
    const MatchReplay result = replayMatch(text, game);
    if (state)
        *state = stateOf(game);
    return result;
}

// Lines come back without their line feeds. Text behind the last line feed is left out and an
// empty line is kept: "a\n\nb" gives "a" and "".
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Ends the last line too, so it undoes linesOf for a text that ends in a line feed. No lines give
// an empty text.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(MatchReplay, EveryChangeOfAPlayedMatchIsRebuiltExactly)
{
    for (const auto& [seed, keep] : { std::pair { 3u, false }, { 11u, true } }) {
        const PlayedMatch played = playMatch(seed, keep);
        ASSERT_GT(played.ends.size(), 100u);
        // The last change is left out: after it the match is over and the outcome is Ended, which
        // the check behind the loop covers.
        for (size_t i = 0; i + 1 < played.ends.size(); ++i) {
            std::string state;
            const MatchReplay result = replay(played.text.substr(0, played.ends[i]), &state);
            ASSERT_EQ(result.outcome, ReplayOutcome::Resumable)
                << "seed " << seed << " change " << i << ": " << result.problem;
            ASSERT_EQ(state, played.states[i]) << "seed " << seed << " change " << i;
            EXPECT_FALSE(result.lastLineCut);
        }
        EXPECT_EQ(replay(played.text).outcome, ReplayOutcome::Ended);
    }
}

// A line cut short at any byte is dropped: the match stands where the whole
// lines before it leave it.
TEST(MatchReplay, ALastLineCutAtAnyByteIsDropped)
{
    const PlayedMatch played = playMatch(5, false);
    const std::vector<std::string> lines = linesOf(played.text);
    size_t firstHand = 0;
    // The comma matters: a deal line holds "hand" as a key, followed by a colon, while the type of
    // a score line is followed by a comma.
    while (firstHand < lines.size() && lines[firstHand].find("\"hand\",") == std::string::npos)
        ++firstHand;
    // The first deal, a card, a trick, a hand's score, the next deal, the end.
    for (size_t cut :
        { size_t(0), size_t(1), size_t(5), firstHand, firstHand + 1, lines.size() - 1 }) {
        // firstHand equals lines.size() when no score line was found; this stops the test before
        // lines[cut] is read out of range.
        ASSERT_LT(cut, lines.size());
        std::vector<std::string> before(lines.begin(), lines.begin() + cut);
        const std::string whole = joined(before);
        std::string expected;
        const MatchReplay wholeResult = replay(whole, &expected);
        // The longest piece is the whole line without its line feed, and that still counts as cut:
        // the 33 bytes of {"type":"play","seat":2,"card":4} are no event until the line feed
        // follows. Length 0 is the uncut record.
        for (size_t length = 0; length <= lines[cut].size(); ++length) {
            std::string state;
            const MatchReplay result = replay(whole + lines[cut].substr(0, length), &state);
            ASSERT_EQ(result.outcome, wholeResult.outcome)
                << "line " << cut << " cut at " << length;
            // Each whole line is one event, so cutting the line at index 5 leaves 5 events.
            EXPECT_EQ(result.events, static_cast<int>(cut));
            EXPECT_EQ(result.wholeLength, whole.size());
            EXPECT_EQ(result.lastLineCut, length > 0);
            if (cut > 0) {
                ASSERT_EQ(state, expected) << "line " << cut << " cut at " << length;
            }
        }
    }
}

// The line with its event changed by edit.
template <typename Edit> std::string edited(const std::string& line, Edit edit)
{
    RecordEvent event;
    EXPECT_TRUE(parseRecordEvent(line, event)) << line;
    edit(event);
    std::string text;
    appendRecordEvent(text, event);
    // joined adds a line feed of its own; with this one kept, an empty line would follow the
    // edited one.
    text.pop_back();
    return text;
}

RecordEvent eventOf(const std::string& line)
{
    RecordEvent event;
    EXPECT_TRUE(parseRecordEvent(line, event)) << line;
    return event;
}

// Returns lines.size() when nothing matches, so the result must be checked before it serves as an
// index.
size_t firstLineWith(
    const std::vector<std::string>& lines, const std::string& part, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos)
            return i;
    return lines.size();
}

// The first card a seat held but could not play, put into its play line.
size_t illegalCardLine(std::vector<std::string>& lines)
{
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("\"play\"") == std::string::npos)
            continue;
        GameState game;
        // Rebuilds the table as it stood just before this play, to ask the rules about the other
        // cards of the seat whose turn it is.
        replayMatch(joined(std::vector<std::string>(lines.begin(), lines.begin() + i)), game);
        for (int card : game.handOf(game.seatToPlay)) {
            if (card > 0 && game.isLegal(game.seatToPlay, card) != PlayVerdict::Allowed) {
                lines[i] = edited(lines[i], [card](RecordEvent& event) { event.card = card; });
                return i;
            }
        }
    }
    return 0;
}

TEST(MatchReplay, ARecordThatBreaksARuleIsRefusedAtItsLine)
{
    const std::vector<std::string> lines = linesOf(playMatch(7, false).text);
    const size_t play = firstLineWith(lines, "\"play\"");
    const size_t trick = firstLineWith(lines, "\"trick\"");
    const size_t hand = firstLineWith(lines, "\"hand\",");
    const size_t secondDeal = firstLineWith(lines, "\"deal\"", 1);
    ASSERT_LT(secondDeal, lines.size());
    const RecordEvent firstCard = eventOf(lines[play]);
    const RecordEvent firstTrick = eventOf(lines[trick]);
    const RecordEvent firstHand = eventOf(lines[hand]);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        size_t badLine;
    };
    std::vector<Case> cases;
    // Each case is a fresh copy of the good record with one line replaced; that same index is
    // where the replay must stop.
    auto changed = [&](const char* what, size_t at, const std::string& line) {
        std::vector<std::string> copy = lines;
        copy[at] = line;
        cases.push_back({ what, copy, at });
    };
    changed("a card played twice", play + 1,
        edited(lines[play + 1], [&](RecordEvent& event) { event.card = firstCard.card; }));
    // The seat moves on by one and 4 wraps to 1, so it stays within 1 to 4 and the line is still
    // well formed.
    changed("a card by the wrong seat", play,
        edited(lines[play], [](RecordEvent& event) { event.seat = event.seat % 4 + 1; }));
    changed("a trick won by another seat", trick,
        edited(lines[trick], [](RecordEvent& event) { event.winner = event.winner % 4 + 1; }));
    changed("a trick of other cards", trick, edited(lines[trick], [](RecordEvent& event) {
        std::swap(event.cards[0], event.cards[1]);
    }));
    changed("totals that do not add up", hand,
        edited(lines[hand], [](RecordEvent& event) { event.totals[0] += 1; }));
    changed("points that are not the hand's", hand, edited(lines[hand], [](RecordEvent& event) {
        event.points = { 21, 0, 0, 0 };
    }));
    changed("a deck with a card twice", 0,
        edited(lines[0], [](RecordEvent& event) { event.deck[1] = event.deck[0]; }));
    changed("a deck the redeal rule throws away", 0, edited(lines[0], [](RecordEvent& event) {
        for (int i = 0; i < 40; ++i)
            event.deck[i] = i + 1;
        // The swaps put 10, 20 and 30 at indexes 6 to 8 and 7, 8 and 9 where those were. The first
        // ten places then hold 1 to 6, 10, 20, 30 and 7, and each card is still there once, so the
        // deck is not refused for a double.
        std::swap(event.deck[6], event.deck[9]);
        std::swap(event.deck[7], event.deck[19]);
        std::swap(event.deck[8], event.deck[29]);
    }));
    changed("a first deal that is not the first hand", 0,
        edited(lines[0], [](RecordEvent& event) { event.hand = 2; }));
    changed("a deal before the hand is over", play, lines[secondDeal]);
    changed("a hand score in the middle of the hand", play, lines[hand]);
    // Takes the place of the second deal, with the totals the first hand really left, so only the
    // early end is wrong.
    changed(
        "the end of a match that goes on", secondDeal, edited(lines[hand], [&](RecordEvent& event) {
            event.type = RecordEventType::Match;
            event.totals = firstHand.totals;
            event.result = MatchResult::Lost;
        }));
    // joined still ends this line, so it is a whole line that is refused, not a cut one that is
    // dropped.
    changed("an empty line", play, "");
    changed("a line that is not a record line", play, "{\"type\":\"play\"}");
    std::vector<std::string> noHand = lines;
    // With the score gone, the second deal moves up to index hand, and that is the line to be
    // refused.
    noHand.erase(noHand.begin() + hand);
    cases.push_back({ "a deal after a hand without its score", noHand, hand });
    std::vector<std::string> afterEnd = lines;
    afterEnd.push_back(lines[play]);
    cases.push_back({ "a card after the end", afterEnd, lines.size() });
    std::vector<std::string> illegal = lines;
    const size_t illegalLine = illegalCardLine(illegal);
    ASSERT_GT(illegalLine, 0u);
    cases.push_back({ "a card the seat may not play", illegal, illegalLine });
    EXPECT_GT(firstTrick.winner, 0);

    for (const Case& test : cases) {
        const MatchReplay result = replay(joined(test.lines));
        EXPECT_EQ(result.outcome, ReplayOutcome::Damaged) << test.what;
        EXPECT_EQ(result.badLine, static_cast<int>(test.badLine) + 1)
            << test.what << ": " << result.problem;
        EXPECT_FALSE(result.problem.empty()) << test.what;
    }
}

// A flipped byte anywhere never crashes the replay; the record is either
// still a record the rules allow or refused.
TEST(MatchReplay, AFlippedByteIsRefusedOrStillARecordOfTheRules)
{
    const std::string text = playMatch(13, true).text;
    int refused = 0;
    for (size_t at = 0; at < text.size(); at += 97) {
        for (unsigned char mask : { 0x01, 0x10, 0x80 }) {
            std::string flipped = text;
            // A flip may leave a valid line: mask 0x01 turns the digit 4 into 5. So single
            // outcomes are not checked, only that some flips are refused.
            flipped[at] = static_cast<char>(flipped[at] ^ mask);
            const MatchReplay result = replay(flipped);
            refused += result.outcome == ReplayOutcome::Damaged ? 1 : 0;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(MatchReplay, ARecordLargerThanAMatchIsRefusedUnread)
{
    EXPECT_EQ(replay(std::string(maximumRecordSize + 1, '\n')).outcome, ReplayOutcome::Damaged);
    // Without one whole event there is nothing to resume and nothing damaged, whether the text is
    // empty or a first line cut short.
    EXPECT_EQ(replay("").outcome, ReplayOutcome::Nothing);
    EXPECT_EQ(replay("{\"type\":\"deal\"").outcome, ReplayOutcome::Nothing);
}

} // namespace
