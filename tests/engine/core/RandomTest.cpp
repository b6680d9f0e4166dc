/*
 * Exercises the random generator through its static calls: reference outputs, repeatability after
 * seeding, and the bounds of the integer and float ranges. The generator's state is shared by the
 * whole process, so the fixture puts the default seed back after each test.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {
using eng::Random;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Seed(Random::cDefaultSeed); }
};

// Over the full int span, Range(INT_MIN, INT_MAX) is INT_MIN plus the raw 32-bit draw.
uint32_t RawDraw() {
    // Adding INT_MIN modulo 2^32 only flips the top bit, and the XOR flips it back: a raw 0 comes
    // out of Range as 0x80000000 and ends as 0 again.
    return static_cast<uint32_t>(Random::Range(INT_MIN, INT_MAX)) ^ 0x80000000u;
}

TEST_F(RandomTest, MatchesThePublishedGeneratorOutputs) {
    // The generator's reference outputs for seed 42 on stream 54.
    Random::Seed(42);
    const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t value : expected) EXPECT_EQ(RawDraw(), value);
}

TEST_F(RandomTest, ReseedingRestartsTheSequence) {
    auto draw = []() {
        std::vector<float> v;
        // The integers -50 to 49 convert to float exactly, so whole sequences can be compared with
        // ==.
        for (int i = 0; i < 20; ++i) {
            v.push_back(static_cast<float>(Random::Range(-50, 50)));
            v.push_back(Random::Range(-2.0f, 3.0f));
            v.push_back(Random::Value());
        }
        return v;
    };
    Random::Seed(7);
    const std::vector<float> first = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Random::Seed(8);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min, max;
    };
    for (const Case c :
         {Case{0, 4}, Case{-3, 2}, Case{10, 11}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 2, INT_MAX}}) {
        // One counter per value from min to max - 1: {-3, 2} has five. No case is wider than that,
        // so 400 draws are ample to hit every value.
        std::vector<int> hits(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++hits[static_cast<size_t>(v - c.min)];
        }
        for (int h : hits) EXPECT_GT(h, 0) << c.min << ".." << c.max;
    }
}

TEST_F(RandomTest, EmptyIntegerRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds count as empty for integers, whereas the float overload takes them in either
    // order.
    EXPECT_EQ(Random::Range(5, -5), 5);
}

TEST_F(RandomTest, FloatRangeStaysInsideBothBoundsInEitherOrder) {
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        const float s = Random::Range(5.0f, -5.0f);
        ASSERT_GE(s, -5.0f);
        ASSERT_LE(s, 5.0f);
    }
    // Of 2000 even draws about 20 fall in the lowest hundredth and 20 in the highest.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
