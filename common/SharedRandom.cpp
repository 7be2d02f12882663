/*
 * Draws numbers from one 64-bit Mersenne Twister that the seeding calls restart.
 */
#include "SharedRandom.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& generator() {
    // Built and seeded from the clock at the first use, so drawing needs no seeding beforehand.
    static std::mt19937_64 engine(
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}
} // namespace

double nextRandom() {
    // 53 random bits: every value is exact and strictly below 1.
    return double(generator()() >> 11) * 0x1.0p-53;
}

void seedRandomFromClock() {
    seedRandom(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// The same seed brings the same sequence again.
void seedRandom(std::uint64_t seed) {
    generator().seed(seed);
}
