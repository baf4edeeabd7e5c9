// The command line of the self-play tool:
//   velmarino-sim [--seed N] [--matches M] [--player first|random|strategy|strong|expert]
//                 [--opponents classic|strong|expert] [--chains 1-8]
#pragma once

enum class HumanPlayer { First, Random, Strategy, Strong, Expert };
// Who plays seats 1 to 3: the rule system, the look-ahead player or the
// expert.
enum class Opponents { Classic, Strong, Expert };

struct SimOptions {
    bool seeded = false;
    unsigned seed = 0;
    long matches = 1;
    HumanPlayer player = HumanPlayer::First;
    Opponents opponents = Opponents::Classic;
    // The expert's chains of guesses, each beyond the first in a thread.
    int chains = 1;
};

extern const char* const simUsage;

// False on an unknown option, a missing value or a value out of range.
bool parseSimOptions(int argc, char** argv, SimOptions& options);
