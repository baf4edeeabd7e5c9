// Measures elapsed time in whole seconds of the system clock between start()
// and stop(). All fields are 0 after construction and after reset().
#pragma once

#include <cstdint>

class Stopwatch {
public:
    void reset();
    // Remembers the present second; stopTime becomes 0.
    void start();
    // Remembers the present second and returns the seconds since start().
    int64_t stop();

    // The elapsed time of the last stop() split into hours, minutes, seconds.
    int64_t hours() const { return elapsed / 3600; }
    int64_t minutes() const { return (elapsed % 3600) / 60; }
    int64_t seconds() const { return elapsed % 60; }

    int64_t startTime = 0;
    int64_t stopTime = 0;
    int64_t elapsed = 0;
};
