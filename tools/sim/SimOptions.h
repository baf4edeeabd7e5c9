// The command line of the self-play tool:
//   velmarino-sim [--seed N] [--matches M] [--player first|random|strategy]
#pragma once

enum class HumanPlayer { First, Random, Strategy };

struct SimOptions {
    bool seeded = false;
    unsigned seed = 0;
    long matches = 1;
    HumanPlayer player = HumanPlayer::First;
};

extern const char* const simUsage;

// False on an unknown option, a missing value or a value out of range.
bool parseSimOptions(int argc, char** argv, SimOptions& options);
