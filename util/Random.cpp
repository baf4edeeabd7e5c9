/*
 * Draws from std::rand by remainder, with a flag so that drawing seeds at most once.
 */
#include "Random.h"

#include <cstdlib>
#include <ctime>

static bool seeded = false;

void seedRandom(unsigned seed)
{
    std::srand(seed);
    seeded = true;
}

int randomInRange(int low, int high)
{
    if (!seeded)
        seedRandom(static_cast<unsigned>(std::time(nullptr)));
    // For 3 to 7 this is 3 plus 0 to 4.
    return low + std::rand() % (high - low + 1);
}
