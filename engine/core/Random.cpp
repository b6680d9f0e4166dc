#include "engine/core/Random.h"

#include <algorithm>

namespace eng {
namespace {
// PCG32 (XSH RR output) on a 64-bit linear congruential state.
constexpr uint64_t cMultiplier = 6364136223846793005ull;
// Any odd increment gives the full period; stream 54 is the one the generator's authors
// publish sample outputs for, so our sequence can be checked against them.
constexpr uint64_t cIncrement = (54u << 1u) | 1u;

struct Pcg32 {
    uint64_t state = 0;

    constexpr uint32_t Next() {
        const uint64_t old = state;
        state = old * cMultiplier + cIncrement;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
    }
    constexpr void Seed(uint32_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }
};

constexpr Pcg32 Seeded(uint32_t seed) {
    Pcg32 g;
    g.Seed(seed);
    return g;
}

constinit Pcg32 sGenerator = Seeded(Random::cDefaultSeed);
}  // namespace

void Random::Seed(uint32_t seed) {
    sGenerator.Seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(min);
    // Reject the low values that would make some results one draw more likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = sGenerator.Next();
    while (r < threshold) r = sGenerator.Next();
    return static_cast<int>(static_cast<uint32_t>(min) + r % span);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out exactly.
    return static_cast<float>(sGenerator.Next() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    const float v = min + (maxInclusive - min) * t;
    // Rounding of the product must not step outside the bounds.
    return std::clamp(v, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

}  // namespace eng
