#pragma once
// The engine-wide random generator. One stream for the whole game, seeded with a
// fixed value at start so headless runs repeat; the game may reseed it at any
// time. Our own PCG32 rather than std distributions, whose results differ between
// standard library versions: the same seed gives the same numbers everywhere.
#include <cstdint>

namespace eng {

class Random {
public:
    static constexpr uint32_t cDefaultSeed = 0;

    static void Seed(uint32_t seed);
    // Whole number in [min, maxExclusive); min when maxExclusive <= min. Unbiased.
    static int Range(int min, int maxExclusive);
    // Number in [min, maxInclusive] (either order of the bounds).
    static float Range(float min, float maxInclusive);
    // Number in [0, 1], both ends included.
    static float Value();
};

}  // namespace eng
