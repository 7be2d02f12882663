#pragma once
// The program's one pseudo-random generator: values in [0, 1), shared by
// random names and the sort's pivots, seeded from the clock on request.
#include <cstdint>

double nextRandom();
void seedRandomFromClock();
void seedRandom(std::uint64_t seed);
