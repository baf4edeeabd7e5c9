// velmarino-sim: plays matches of the card game against itself with the
// game's own rules and writes every deal, card, trick, hand and match result
// as JSON Lines to standard output.
#include <chrono>
#include <cstdio>

#include "SelfPlay.h"
#include "SimOptions.h"

int main(int argc, char** argv)
{
    SimOptions options;
    if (!parseSimOptions(argc, argv, options)) {
        std::fprintf(stderr, "%s\n", simUsage);
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    SelfPlay selfPlay(options, stdout);
    for (long match = 0; match < options.matches; ++match) {
        if (!selfPlay.playMatch()) {
            std::fprintf(stderr, "velmarino-sim: a hand stopped making progress\n");
            return 1;
        }
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    selfPlay.writeSummary(elapsed.count());
    return 0;
}
