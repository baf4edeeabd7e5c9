// The command line of the self-play tool:
//   velmarino-sim [--seed N] [--matches M] [--player first|random|strategy|strong]
//                 [--opponents classic|strong]
#pragma once

enum class HumanPlayer { First, Random, Strategy, Strong };
// Who plays seats 1 to 3: the rule system or the look-ahead player.
enum class Opponents { Classic, Strong };

struct SimOptions {
    bool seeded = false;
    unsigned seed = 0;
    long matches = 1;
    HumanPlayer player = HumanPlayer::First;
    Opponents opponents = Opponents::Classic;
};

extern const char* const simUsage;

// False on an unknown option, a missing value or a value out of range.
bool parseSimOptions(int argc, char** argv, SimOptions& options);
