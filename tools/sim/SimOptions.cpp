/*
 * Turns the command line into a SimOptions, reading it as pairs of a name and a value. Each value
 * is checked by a helper that reports failure as false, and the first bad pair ends the parse.
 * Options not given keep the defaults already in the struct.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* const simUsage
    = "usage: velmarino-sim [--seed N] [--matches M] [--player first|random|strategy|strong|expert]"
      " [--opponents classic|strong|expert] [--chains 1-8]";

// A decimal number from min to max, digits only.
static bool parseNumber(
    const char* text, unsigned long long min, unsigned long long max, unsigned long long& value)
{
    // strtoull would accept leading spaces and a sign, and would wrap "-1" to a huge number, so
    // the first character must be a digit.
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    value = std::strtoull(text, &end, 10);
    // The end check rejects trailing text: "12x" stops at the x. The value is written even on
    // failure, so callers use it only after true.
    return errno == 0 && *end == '\0' && value >= min && value <= max;
}

static bool parsePlayer(const char* text, HumanPlayer& player)
{
    if (text == nullptr)
        return false;
    if (std::strcmp(text, "first") == 0)
        player = HumanPlayer::First;
    else if (std::strcmp(text, "random") == 0)
        player = HumanPlayer::Random;
    else if (std::strcmp(text, "strategy") == 0)
        player = HumanPlayer::Strategy;
    else if (std::strcmp(text, "strong") == 0)
        player = HumanPlayer::Strong;
    else if (std::strcmp(text, "expert") == 0)
        player = HumanPlayer::Expert;
    else
        return false;
    return true;
}

static bool parseOpponents(const char* text, Opponents& opponents)
{
    if (text == nullptr)
        return false;
    if (std::strcmp(text, "classic") == 0)
        opponents = Opponents::Classic;
    else if (std::strcmp(text, "strong") == 0)
        opponents = Opponents::Strong;
    else if (std::strcmp(text, "expert") == 0)
        opponents = Opponents::Expert;
    else
        return false;
    return true;
}

bool parseSimOptions(int argc, char** argv, SimOptions& options)
{
    // Steps by two; a name at the very end gets a null value, which the helpers reject. A repeated
    // option overwrites the earlier one, and pairs read before a failure stay stored.
    for (int i = 1; i < argc; i += 2) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long number = 0;
        if (std::strcmp(argv[i], "--seed") == 0 && parseNumber(value, 0, 0xFFFFFFFFull, number)) {
            options.seeded = true;
            options.seed = static_cast<unsigned>(number);
        } else if (std::strcmp(argv[i], "--matches") == 0
            && parseNumber(value, 1, 100000000ull, number)) {
            options.matches = static_cast<long>(number);
        } else if (std::strcmp(argv[i], "--chains") == 0 && parseNumber(value, 1, 8, number)) {
            options.chains = static_cast<int>(number);
        } else if (std::strcmp(argv[i], "--opponents") == 0) {
            if (!parseOpponents(value, options.opponents))
                return false;
        } else if (std::strcmp(argv[i], "--player") != 0 || !parsePlayer(value, options.player)) {
            return false;
        }
    }
    return true;
}
