/* Preloaded into the game by compare.sh: time() always answers the same
 * second, so the deal, seeded from the clock, is the same in every run. */
#include <time.h>

time_t time(time_t* out)
{
    const time_t fixed = 1800000000;
    if (out)
        *out = fixed;
    return fixed;
}
