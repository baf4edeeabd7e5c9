/*
 * Moves the player's choices between a GameOptions object and text in the settings store. A codec
 * for each type checks and converts the text, field binds a codec to one member, and optionFields
 * holds the resulting rows. The constructor decodes each row's default text; load resets the
 * object that way and then decodes the stored values over it; both save methods encode the rows
 * through writeFields. A row without a key takes part in the defaults only.
 */
#include "records/GameOptions.h"

#include "util/DiagnosticLog.h"
#include "util/FileTroubleLog.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <cstdlib>

namespace {

const char* const company = "Velmarino";
const char* const program = "Velmarino";

// The codecs: each turns the stored text into one type of member and back.
struct FlagCodec {
    static bool decode(const std::string& text, bool& flag)
    {
        if (text != "1" && text != "0")
            return false;
        flag = text == "1";
        return true;
    }
    static std::string encode(bool flag) { return flag ? "1" : "0"; }
};

// Accepts 6, 9, 12 and so on up to 24: "13" is refused because (13 - 6) % 3 is 1. An empty text
// parses as 0 and an overflowing one as the limit of long, so the range test refuses both.
struct PauseCodec {
    static bool decode(const std::string& text, int& tenths)
    {
        char* end = nullptr;
        const long parsed = std::strtol(text.c_str(), &end, 10);
        if (*end != '\0' || parsed < minimumPauseTenths || parsed > maximumPauseTenths
            || (parsed - minimumPauseTenths) % pauseTenthsStep != 0)
            return false;
        tenths = static_cast<int>(parsed);
        return true;
    }
    static std::string encode(int tenths) { return intToString(tenths); }
};

// The stored words of the three levels, in the order of the enum.
const char* const playerWords[] = { "classic", "strong", "expert" };

struct PlayerCodec {
    static bool decode(const std::string& text, ComputerPlayer& player)
    {
        for (int i = 0; i < 3; ++i) {
            if (text == playerWords[i]) {
                player = static_cast<ComputerPlayer>(i);
                return true;
            }
        }
        return false;
    }
    static std::string encode(ComputerPlayer player)
    {
        const int i = static_cast<int>(player);
        // A value outside the three levels is stored as "classic" instead of reading past the
        // array.
        return playerWords[i >= 0 && i < 3 ? i : 0];
    }
};

struct TextCodec {
    static bool decode(const std::string& text, std::string& value)
    {
        value = text;
        return true;
    }
    static std::string encode(const std::string& value) { return value; }
};

// "WIDTHxHEIGHT" in device pixels, each side 200 to 16384; "" for none.
struct WindowSizeCodec {
    // Reads one side, which must end exactly at stop, and leaves end pointing at that character.
    // strtol skips blanks and takes a sign, so the first character must itself be a digit: " 800"
    // and "+800" are refused.
    static bool side(const char* text, char stop, const char*& end, int& value)
    {
        char* last = nullptr;
        const long parsed = std::strtol(text, &last, 10);
        if (last == text || *last != stop || *text < '0' || *text > '9'
            || parsed < minimumWindowSide || parsed > maximumWindowSide)
            return false;
        value = static_cast<int>(parsed);
        end = last;
        return true;
    }
    static bool decode(const std::string& text, WindowSize& size)
    {
        if (text.empty()) {
            size = WindowSize();
            return true;
        }
        // For "1024x768" the first call leaves end on the x, so end + 1 starts the height. When
        // the width fails, end is still null, and || keeps the second call from using it. Parsing
        // into a local leaves size unchanged when only the width is good, as in "800x50".
        const char* end = nullptr;
        WindowSize parsed;
        if (!side(text.c_str(), 'x', end, parsed.width) || !side(end + 1, '\0', end, parsed.height))
            return false;
        size = parsed;
        return true;
    }
    static std::string encode(const WindowSize& size)
    {
        if (size.width <= 0 || size.height <= 0)
            return "";
        return intToString(size.width) + "x" + intToString(size.height);
    }
};

// member is a template argument, so the lambdas capture nothing and convert to the plain function
// pointers of OptionField. The row keeps both text pointers as given, so they must outlive the
// table, as string literals do.
template <auto member, typename Codec>
OptionField field(const char* key, const char* defaultText)
{
    return { key, defaultText,
        [](GameOptions& options, const std::string& text) {
            return Codec::decode(text, options.*member);
        },
        [](const GameOptions& options) { return Codec::encode(options.*member); } };
}

// The value as it was written; "" when missing or damaged (the store logs a
// damaged file).
std::string storedValue(const char* name)
{
    std::string value;
    readSettingValue(company, program, name, value);
    return value;
}

// Never the whole value: it may be anything, even another file's contents.
void logBadValue(const char* name, const std::string& value)
{
    writeLog(std::string("WARNING setting ") + name + ": " + fileExcerpt(value)
        + " is not valid; the default is used");
}

} // namespace

const std::vector<OptionField>& optionFields()
{
    using O = GameOptions;
    // Built on the first call, so even a GameOptions constructed before main finds the table
    // filled.
    static const std::vector<OptionField> fields = {
        field<&O::markPlayableCards, FlagCodec>("MarkPlayableCards", "1"),
        field<&O::sortMyCards, FlagCodec>("SortMyCards", "0"),
        field<&O::confirmAbandon, FlagCodec>("ConfirmAbandon", "1"),
        field<&O::keepPlayerTrick, FlagCodec>("KeepPlayerTrick", "0"),
        field<&O::pauseWhileDialogOpen, FlagCodec>("PauseWhileDialogOpen", "0"),
        field<&O::sounds, FlagCodec>("Sounds", "1"),
        field<&O::showMatchSummary, FlagCodec>("ShowMatchSummary", "1"),
        field<&O::animateCards, FlagCodec>("AnimateCards", "1"),
        field<&O::pauseTenths, PauseCodec>("PauseTenths", "12"),
        field<&O::computerPlayer, PlayerCodec>("ComputerPlayer", "classic"),
        field<&O::expertOnTwoCores, FlagCodec>("ExpertOnTwoCores", "0"),
        field<&O::lastPlayerName, TextCodec>("LastPlayerName", ""),
        field<&O::windowSize, WindowSizeCodec>("WindowSize", ""),
        field<&O::lastTrickLook, FlagCodec>(nullptr, "1"),
        field<&O::keyboardPlay, FlagCodec>(nullptr, "1"),
        field<&O::questionKeys, FlagCodec>(nullptr, "1"),
    };
    return fields;
}

GameOptions::GameOptions()
{
    // The result of decode is not looked at: a default that its own codec refuses would leave the
    // member at its initial value.
    for (const OptionField& option : optionFields())
        option.decode(*this, option.defaultText);
}

int GameOptions::pauseTicks() const
{
    // Multiplies before dividing, since 9 / 12 alone would be 0: 9 tenths give 369 / 12, rounded
    // down to 30 ticks.
    return pauseTenths * defaultPauseTicks / 12;
}

StepPace GameOptions::stepPace() const
{
    return { pauseTicks(), keepPlayerTrick };
}

void GameOptions::load()
{
    *this = GameOptions();
    for (const OptionField& option : optionFields()) {
        if (!option.key)
            continue;
        const std::string value = storedValue(option.key);
        // An empty value is passed over without a warning; a window size of none, stored as "",
        // comes back through its default this way.
        if (!value.empty() && !option.decode(*this, value))
            logBadValue(option.key, value);
    }
}

bool GameOptions::save() const
{
    return writeFields(nullptr);
}

bool GameOptions::saveChanges(const GameOptions& before) const
{
    return writeFields(&before);
}

bool GameOptions::writeFields(const GameOptions* before) const
{
    bool written = true;
    FileProblem firstProblem;
    for (const OptionField& option : optionFields()) {
        if (!option.key)
            continue;
        const std::string text = option.encode(*this);
        // Compared as stored text, so values that encode alike, such as the sizes 0 x 0 and 0 x
        // 500, count as unchanged.
        if (before && text == option.encode(*before))
            continue;
        FileProblem problem;
        if (!writeSetting(company, program, option.key, text, problem)) {
            // A failed write does not end the loop: the later choices still get their turn, and
            // only the first problem is kept for the log.
            if (written)
                firstProblem = problem;
            written = false;
        }
    }
    if (!written)
        logFileTroubleOnce(firstProblem, "the options could not be saved; they are kept for this run");
    return written;
}
