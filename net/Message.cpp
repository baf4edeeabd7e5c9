/*
 * Converts between protocol lines and Message values. On the way in, parseMessage parses the JSON,
 * looks up the type word and lets readFields pull out what that type needs through small typed
 * readers; one failed reader refuses the whole line and the half-filled message is reset. On the
 * way out, formatMessage writes the same keys, so a field added to one side must be added to the
 * other. Names pass through a UTF-8 decoder that counts characters rather than bytes.
 */
#include "Message.h"

#include <cstdio>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

struct TypeWord {
    MessageType type;
    const char* word;
};

// Serves both directions, so a word cannot be read one way and written another. None has no row:
// an unknown word becomes None, and None is written as an empty word. A new type needs a row here
// and a case in both readFields and formatMessage.
const TypeWord typeWords[] = {
    { MessageType::Hello, "hello" },
    { MessageType::Welcome, "welcome" },
    { MessageType::Seats, "seats" },
    { MessageType::Deal, "deal" },
    { MessageType::Card, "card" },
    { MessageType::Trick, "trick" },
    { MessageType::Hand, "hand" },
    { MessageType::Match, "match" },
    { MessageType::Play, "play" },
    { MessageType::Continue, "continue" },
    { MessageType::Leave, "leave" },
    { MessageType::Error, "error" },
    { MessageType::Bye, "bye" },
    { MessageType::Ping, "ping" },
};

MessageType typeOfWord(const std::string& word)
{
    for (const TypeWord& entry : typeWords)
        if (word == entry.word)
            return entry.type;
    return MessageType::None;
}

// Every accessor below checks the type first: nothing here may throw.
bool readInt(const json& object, const char* key, int low, int high, int& value)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return false;
    // The range is checked on the wide number, before narrowing: 4294967297 is refused here, where
    // a cast first could turn it into 1. An unsigned number too large for long long comes out
    // negative, and since the low bounds in use are 0 or 1, it is refused as well.
    long long number = found->get<long long>();
    if (number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool readString(const json& object, const char* key, std::size_t maxBytes, std::string& value)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return false;
    const std::string& text = found->get_ref<const std::string&>();
    if (text.size() > maxBytes)
        return false;
    value = text;
    return true;
}

// The array must hold exactly N items. A bad item part way leaves the earlier ones already stored
// in values, which is harmless because parseMessage resets the message when a reader fails.
template <std::size_t N>
bool readInts(const json& object, const char* key, int low, int high, std::array<int, N>& values)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const json& item = (*found)[i];
        if (!item.is_number_integer())
            return false;
        long long number = item.get<long long>();
        if (number < low || number > high)
            return false;
        values[i] = static_cast<int>(number);
    }
    return true;
}

bool readBools(const json& object, const char* key, std::array<bool, 4>& values)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*found)[i].is_boolean())
            return false;
        values[i] = (*found)[i].get<bool>();
    }
    return true;
}

bool readNames(const json& object, std::array<std::string, 4>& names)
{
    auto found = object.find("names");
    if (found == object.end() || !found->is_array() || found->size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*found)[i].is_string())
            return false;
        const std::string& name = (*found)[i].get_ref<const std::string&>();
        // One bad name refuses the whole seats message, so whoever shows the names need not check
        // them again.
        if (!isAcceptableName(name))
            return false;
        names[i] = name;
    }
    return true;
}

// Tests the form and not the list of known reasons, so "not-your-turn" passes and so does a word
// added later, while "Bad_Line" fails on its capitals and underscore.
bool isReasonWord(const std::string& word)
{
    if (word.empty() || word.size() > 32)
        return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || c == '-'))
            return false;
    return true;
}

// The fields each type needs, with their ranges. Totals stay far below the
// bound; a card is 1 to 40, a seat 1 to 4, next 0 (nobody) to 4.
bool readFields(const json& object, Message& m)
{
    const int big = 1000000;
    switch (m.type) {
    // The name is limited here in bytes only: 16 characters of up to 4 bytes make 64, well under
    // 128. Its characters are not checked, so a hello with an unacceptable name still parses and
    // the caller has to test it with isAcceptableName.
    case MessageType::Hello:
        return readInt(object, "version", 0, big, m.version) && readString(object, "code", 64, m.code)
            && readString(object, "name", 128, m.name);
    case MessageType::Welcome:
        return readInt(object, "version", 0, big, m.version) && readInt(object, "seat", 1, 4, m.seat);
    case MessageType::Seats:
        return readNames(object, m.names) && readBools(object, "people", m.people);
    case MessageType::Deal:
        return readInt(object, "match", 0, big, m.match) && readInt(object, "hand", 0, big, m.hand)
            && readInts(object, "cards", 0, 40, m.cards) && readInts(object, "table", 0, 40, m.trick)
            && readInts(object, "counts", 0, 10, m.counts) && readInts(object, "totals", 0, big, m.totals)
            && readInt(object, "next", 0, 4, m.next);
    case MessageType::Card:
        return readInt(object, "seat", 1, 4, m.seat) && readInt(object, "card", 1, 40, m.card)
            && readInt(object, "next", 0, 4, m.next);
    // All four cards must be real here, from 1 up, as the trick is complete; a deal's table allows
    // 0 for places still empty.
    case MessageType::Trick:
        return readInt(object, "winner", 1, 4, m.winner) && readInts(object, "cards", 1, 40, m.trick)
            && readInt(object, "next", 0, 4, m.next);
    case MessageType::Hand:
        return readInts(object, "points", 0, big, m.points) && readInts(object, "totals", 0, big, m.totals);
    case MessageType::Match: {
        if (!readInts(object, "totals", 0, big, m.totals) || !readBools(object, "winners", m.winners))
            return false;
        // The key may be absent, because formatMessage writes it only when true; m.cancelled then
        // keeps the false it was reset to. If present, it must be a real boolean.
        auto cancelled = object.find("cancelled");
        if (cancelled != object.end()) {
            if (!cancelled->is_boolean())
                return false;
            m.cancelled = cancelled->get<bool>();
        }
        return true;
    }
    case MessageType::Play:
        return readInt(object, "card", 1, 40, m.card);
    case MessageType::Error:
    case MessageType::Bye:
        return readString(object, "reason", 32, m.reason) && isReasonWord(m.reason);
    case MessageType::Continue:
    case MessageType::Leave:
    case MessageType::Ping:
        return true;
    case MessageType::None:
        break;
    }
    return false;
}

template <std::size_t N>
json intArray(const std::array<int, N>& values)
{
    json array = json::array();
    for (int value : values)
        array.push_back(value);
    return array;
}

json boolArray(const std::array<bool, 4>& values)
{
    json array = json::array();
    for (bool value : values)
        array.push_back(value);
    return array;
}

// Decodes one UTF-8 character at text[i]; false for a malformed, overlong or
// surrogate sequence.
bool nextCodePoint(const std::string& text, std::size_t& i, unsigned& codePoint)
{
    unsigned char first = static_cast<unsigned char>(text[i]);
    // The leading bits give the number of bytes that follow, and the mask below keeps the payload
    // bits. For C3 A9, C3 >> 5 is 6, so one byte follows; C3 & 1F is 3, and (3 << 6) | 29 gives
    // E9, the letter é. A stray continuation byte gets -1.
    int extra = first < 0x80 ? 0 : (first >> 5) == 6 ? 1 : (first >> 4) == 14 ? 2 : (first >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence must lie inside text, so a character cut off at the end is
    // refused before text[i + k] is read. The caller must pass an i below text.size().
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
        return false;
    codePoint = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by extra: the smallest value that really needs that many following bytes. C0 80
    // decodes to 0, below 0x80, and is refused as overlong, so each character has just one
    // accepted spelling.
    static const unsigned lowest[] = { 0, 0x80, 0x800, 0x10000 };
    if (codePoint < lowest[extra] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    // Moves i only on success, to the first byte of the next character.
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

} // namespace

const char* messageTypeWord(MessageType type)
{
    for (const TypeWord& entry : typeWords)
        if (entry.type == type)
            return entry.word;
    return "";
}

bool parseMessage(const std::string& line, Message& message, std::string& failure)
{
    message = Message {};
    if (line.size() > maxLineBytes) {
        failure = reason::lineTooLong;
        return false;
    }
    // Set ahead of the checks so that each early return below already carries it; it is cleared
    // only at the end.
    failure = reason::badLine;
    // The false turns exceptions off: text that is not JSON gives a discarded value, tested next,
    // instead of a throw.
    json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return false;
    std::string word;
    if (!readString(object, "type", 16, word))
        return false;
    message.type = typeOfWord(word);
    if (message.type == MessageType::None || !readFields(object, message)) {
        message = Message {};
        return false;
    }
    failure.clear();
    return true;
}

std::string formatMessage(const Message& m)
{
    json object;
    object["type"] = messageTypeWord(m.type);
    switch (m.type) {
    case MessageType::Hello:
        object["version"] = m.version;
        object["code"] = m.code;
        object["name"] = m.name;
        break;
    case MessageType::Welcome:
        object["version"] = m.version;
        object["seat"] = m.seat;
        break;
    case MessageType::Seats:
        object["names"] = json::array();
        for (const std::string& name : m.names)
            object["names"].push_back(name);
        object["people"] = boolArray(m.people);
        break;
    case MessageType::Deal:
        object["match"] = m.match;
        object["hand"] = m.hand;
        object["cards"] = intArray(m.cards);
        // The trick array travels as "table" in a deal, where "cards" is the receiver's hand, but
        // as "cards" in a trick message. readFields makes the same switch.
        object["table"] = intArray(m.trick);
        object["counts"] = intArray(m.counts);
        object["totals"] = intArray(m.totals);
        object["next"] = m.next;
        break;
    case MessageType::Card:
        object["seat"] = m.seat;
        object["card"] = m.card;
        object["next"] = m.next;
        break;
    case MessageType::Trick:
        object["winner"] = m.winner;
        object["cards"] = intArray(m.trick);
        object["next"] = m.next;
        break;
    case MessageType::Hand:
        object["points"] = intArray(m.points);
        object["totals"] = intArray(m.totals);
        break;
    case MessageType::Match:
        object["totals"] = intArray(m.totals);
        object["winners"] = boolArray(m.winners);
        if (m.cancelled)
            object["cancelled"] = true;
        break;
    case MessageType::Play:
        object["card"] = m.card;
        break;
    case MessageType::Error:
    case MessageType::Bye:
        object["reason"] = m.reason;
        break;
    case MessageType::Continue:
    case MessageType::Leave:
    case MessageType::Ping:
    case MessageType::None:
        break;
    }
    // Replacing keeps dump from throwing on a string that is not UTF-8; the
    // names sent were checked when they arrived.
    return object.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool isAcceptableName(const std::string& name)
{
    std::size_t i = 0;
    int characters = 0;
    bool onlyBlanks = true;
    while (i < name.size()) {
        unsigned codePoint = 0;
        if (!nextCodePoint(name, i, codePoint))
            return false;
        // Refuses the control ranges below 0x20 and from 0x7F to 0x9F, and the Unicode line and
        // paragraph separators, which could break a name over two lines.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 || codePoint == 0x2029)
            return false;
        if (codePoint != ' ')
            onlyBlanks = false;
        // Counts code points, so é sent as one code point counts once, but as e plus a combining
        // accent it counts twice.
        if (++characters > maxNameCharacters)
            return false;
    }
    return characters > 0 && !onlyBlanks;
}

std::string escapedExcerpt(const std::string& text, std::size_t maxBytes)
{
    std::string out;
    std::size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a \x in the result always marks an escaped byte. Since
        // a byte can grow to four characters, the default 40 bytes can give 160, plus the dots
        // when text was cut.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (text.size() > maxBytes)
        out += "...";
    return out;
}
