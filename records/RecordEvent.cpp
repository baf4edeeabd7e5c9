/*
 * Writes a match event as one line of JSON and reads such a line back. appendRecordEvent builds
 * the text by hand in a fixed field order; parseRecordEvent parses with the JSON library, checks
 * type and range of every field the event needs, then writes the event again and accepts the line
 * if both texts agree. The writer therefore defines the format, and reader and writer must change
 * together.
 */
#include "RecordEvent.h"

#include <charconv>

// The library reports a bad document through its result, never by throwing:
// the parse below is asked not to throw, and no value is read before its
// type is checked.
#define JSON_NOEXCEPTION
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Lines are built in a string: the self-play tool writes millions of them.
void appendInt(std::string& out, long value)
{
    // Room for any 64-bit value, which takes at most 20 characters with its sign. to_chars adds no
    // terminating zero, so the end comes from result.ptr.
    char digits[24];
    std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Begins with a comma, as appendField does, because the type is always written before any other
// field.
template <size_t N>
void appendList(std::string& out, const char* key, const std::array<int, N>& values)
{
    out += ",\"";
    out += key;
    out += "\":[";
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += ',';
        appendInt(out, values[i]);
    }
    out += ']';
}

void appendField(std::string& out, const char* key, long value)
{
    out += ",\"";
    out += key;
    out += "\":";
    appendInt(out, value);
}

// Used for writing and, through typeOfName, for reading, so the two cannot disagree on a name.
const char* typeName(RecordEventType type)
{
    switch (type) {
    case RecordEventType::Deal:
        return "deal";
    case RecordEventType::Play:
        return "play";
    case RecordEventType::Trick:
        return "trick";
    case RecordEventType::Hand:
        return "hand";
    case RecordEventType::Match:
        break;
    }
    return "match";
}

bool typeOfName(const std::string& name, RecordEventType& type)
{
    // A new event type must be added here as well, or its lines could be written but not read
    // back.
    static const RecordEventType types[] = { RecordEventType::Deal, RecordEventType::Play,
        RecordEventType::Trick, RecordEventType::Hand, RecordEventType::Match };
    for (RecordEventType candidate : types) {
        if (name == typeName(candidate)) {
            type = candidate;
            return true;
        }
    }
    return false;
}

// Far above anything a match reaches, and well inside an int.
constexpr long largestNumber = 1000000000L;

// Accepts whole numbers alone, so 1.0 is refused as a floating-point value. number may already be
// overwritten when the range test fails, so callers must not use it after false.
bool numberIn(const Json& value, long low, long high, long& number)
{
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned()) {
        // Compared while still unsigned, because a huge value could turn negative or small in the
        // conversion to long. The library stores parsed negative numbers as signed; those take the
        // other branch.
        const unsigned long long unsignedValue = value.get<unsigned long long>();
        if (unsignedValue > static_cast<unsigned long long>(largestNumber))
            return false;
        number = static_cast<long>(unsignedValue);
    } else {
        number = static_cast<long>(value.get<long long>());
    }
    return number >= low && number <= high;
}

bool readNumber(const Json& object, const char* key, long low, long high, long& value)
{
    Json::const_iterator found = object.find(key);
    return found != object.end() && numberIn(*found, low, high, value);
}

bool readInt(const Json& object, const char* key, int low, int high, int& value)
{
    long number = 0;
    if (!readNumber(object, key, low, high, number))
        return false;
    // The bounds are ints and the number lies between them, so the narrowing loses nothing; value
    // is untouched on failure.
    value = static_cast<int>(number);
    return true;
}

template <size_t N>
bool readList(const Json& object, const char* key, long low, long high, std::array<int, N>& values)
{
    Json::const_iterator found = object.find(key);
    // The length must match exactly: a deck of 39 or 41 cards is refused before any element is
    // read.
    if (found == object.end() || !found->is_array() || found->size() != N)
        return false;
    for (size_t i = 0; i < N; ++i) {
        long number = 0;
        if (!numberIn((*found)[i], low, high, number))
            return false;
        values[i] = static_cast<int>(number);
    }
    return true;
}

bool readResult(const Json& object, MatchResult& result)
{
    Json::const_iterator found = object.find("result");
    if (found == object.end() || !found->is_string())
        return false;
    const std::string& text = found->get_ref<const std::string&>();
    // Just the two finished results have a word, so GoesOn cannot come out of a record.
    if (text != "won" && text != "lost")
        return false;
    result = text == "won" ? MatchResult::Won : MatchResult::Lost;
    return true;
}

// Reads the fields of the event's type and leaves the others as they were. It checks each number
// by itself; a deck with card 5 twice passes here and is refused in the replay.
bool readFields(const Json& object, RecordEvent& event)
{
    switch (event.type) {
    case RecordEventType::Deal:
        return readNumber(object, "match", 1, largestNumber, event.match)
            && readInt(object, "hand", 1, largestNumber, event.hand)
            && readList(object, "deck", 1, 40, event.deck);
    case RecordEventType::Play:
        return readInt(object, "seat", 1, 4, event.seat)
            && readInt(object, "card", 1, 40, event.card);
    case RecordEventType::Trick:
        return readInt(object, "winner", 1, 4, event.winner)
            && readList(object, "cards", 1, 40, event.cards);
    case RecordEventType::Hand:
        return readList(object, "points", 0, largestNumber, event.points)
            && readList(object, "totals", 0, largestNumber, event.totals);
    case RecordEventType::Match:
        break;
    }
    return readList(object, "totals", 0, largestNumber, event.totals)
        && readResult(object, event.result);
}

} // namespace

// Field order and spacing are part of the format: parseRecordEvent compares with this output byte
// by byte, so a change here makes lines already stored unreadable.
void appendRecordEvent(std::string& out, const RecordEvent& event)
{
    out += "{\"type\":\"";
    out += typeName(event.type);
    out += '"';
    switch (event.type) {
    case RecordEventType::Deal:
        appendField(out, "match", event.match);
        appendField(out, "hand", event.hand);
        appendList(out, "deck", event.deck);
        break;
    case RecordEventType::Play:
        appendField(out, "seat", event.seat);
        appendField(out, "card", event.card);
        break;
    case RecordEventType::Trick:
        appendField(out, "winner", event.winner);
        appendList(out, "cards", event.cards);
        break;
    case RecordEventType::Hand:
        appendList(out, "points", event.points);
        appendList(out, "totals", event.totals);
        break;
    case RecordEventType::Match:
        appendList(out, "totals", event.totals);
        out += event.result == MatchResult::Won ? ",\"result\":\"won\"" : ",\"result\":\"lost\"";
        break;
    }
    out += "}\n";
}

bool parseRecordEvent(const std::string& line, RecordEvent& event)
{
    // The line arrives without its line end, hence the 1. The test comes before the parse, so an
    // overlong line costs no parsing.
    if (line.size() + 1 > maximumRecordLine)
        return false;
    // The last argument turns exceptions off; a syntax error then gives a discarded value, which
    // the next test catches.
    const Json object = Json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return false;
    Json::const_iterator type = object.find("type");
    // The type check must precede get_ref, which requires a string.
    if (type == object.end() || !type->is_string()
        || !typeOfName(type->get_ref<const std::string&>(), event.type))
        return false;
    if (!readFields(object, event))
        return false;
    // Only the writer's own form is accepted: the same text, its line end
    // aside.
    std::string written;
    // Catches what the field checks let through: {"type":"play","seat":2,"card":17} is accepted,
    // but the same line with a blank after a colon, an extra key or its fields in another order is
    // not.
    appendRecordEvent(written, event);
    return written.size() == line.size() + 1 && written.compare(0, line.size(), line) == 0;
}
