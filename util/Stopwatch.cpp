/*
 * Subtracts two std::time readings; stop() leaves startTime alone, so calling it again measures
 * from the same start.
 */
#include "Stopwatch.h"

#include <ctime>

void Stopwatch::reset()
{
    startTime = 0;
    stopTime = 0;
    elapsed = 0;
}

void Stopwatch::start()
{
    startTime = static_cast<int64_t>(std::time(nullptr));
    stopTime = 0;
}

int64_t Stopwatch::stop()
{
    stopTime = static_cast<int64_t>(std::time(nullptr));
    elapsed = stopTime - startTime;
    return elapsed;
}
