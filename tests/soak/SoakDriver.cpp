// The soak test: starts the game, plays it through the X server for a given
// time with random clicks on cards, START/CANCEL, Continue, INFO and Escape,
// EXIT and NO, the window manager's close and NO, and after every step checks
// that the program lives, repaints its window, leaves no zombie children and
// keeps its open files and resident memory from growing. It ends the game
// with EXIT and YES and expects exit status 0. Prints its figures, and writes
// them to a file when asked.
//
//   soak_driver --seconds N [--seed S] [--figures FILE] [--memory-slack-kb KB]
//               -- program [args]
#include "SoakRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    SoakSettings settings;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--seconds")
            settings.seconds = std::atoi(value);
        else if (option == "--seed")
            settings.seed = unsigned(std::strtoul(value, nullptr, 10));
        else if (option == "--figures")
            settings.figuresFile = value;
        else if (option == "--memory-slack-kb")
            settings.memorySlackKb = std::atol(value);
        else {
            std::fprintf(stderr, "soak_driver: unknown option %s\n", argv[i]);
            return 2;
        }
        ++i;
    }
    for (++i; i < argc; ++i)
        settings.program.push_back(argv[i]);
    if (settings.program.empty() || settings.seconds <= 0) {
        std::fprintf(
            stderr, "usage: soak_driver --seconds N [--seed S] [--figures FILE] -- program\n");
        return 2;
    }
    SoakRun run(settings);
    return run.execute() ? 0 : 1;
}
