// Random integers from the standard library's generator, seeded lazily from
// the clock on first use (so two runs started in the same second deal alike).
#pragma once

// A value in [low, high], both ends included; the caller ensures high >= low.
int randomInRange(int low, int high);
// Seeds the generator now, so that randomInRange does not seed it from the
// clock; used by the self-play tool and by tests to repeat a run.
void seedRandom(unsigned seed);
