#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

using namespace eng;

namespace {

constexpr int cRate = 44100;

float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float Mean(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += v;
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

// Correlation of each sample with the next: near 0 for white noise, near 1 for slow signals.
float Lag1(const std::vector<float>& s) {
    double num = 0.0, den = 0.0;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        num += static_cast<double>(s[i]) * s[i + 1];
        den += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(num / den);
}

int SignChanges(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

TEST(SynthTest, TonesHaveTheirPitchAndLoudness) {
    struct Case {
        Synth::Wave wave;
        float rms;  // of a unit wave: sine 1/sqrt2, square 1, saw and triangle 1/sqrt3
    };
    const Case cases[] = {{Synth::Wave::Sine, 0.7071f},
                          {Synth::Wave::Square, 1.0f},
                          {Synth::Wave::Saw, 0.5774f},
                          {Synth::Wave::Triangle, 0.5774f}};
    for (const Case& c : cases) {
        const auto tone = Synth::Tone(c.wave, 441.0f, 1.0f, cRate);
        ASSERT_EQ(tone.size(), static_cast<size_t>(cRate));
        EXPECT_NEAR(Rms(tone), c.rms, 0.01f) << static_cast<int>(c.wave);
        // 441 cycles in a second cross zero twice each.
        EXPECT_NEAR(SignChanges(tone), 882, 2) << static_cast<int>(c.wave);
    }
    const auto sweep = Synth::Sweep(100.0f, 1000.0f, 1.0f, cRate);
    const std::vector<float> firstHalf(sweep.begin(), sweep.begin() + cRate / 2);
    const std::vector<float> secondHalf(sweep.begin() + cRate / 2, sweep.end());
    EXPECT_GT(SignChanges(secondHalf), 2 * SignChanges(firstHalf)) << "the pitch rises";
    EXPECT_TRUE(Synth::Tone(Synth::Wave::Sine, 440.0f, 1.0f, 0).empty());
}

TEST(SynthTest, NoiseIsSeededAndPinkIsSlowerThanWhite) {
    const auto white = Synth::WhiteNoise(1.0f, 7, cRate);
    EXPECT_NEAR(Mean(white), 0.0f, 0.01f);
    EXPECT_NEAR(Rms(white), 0.5774f, 0.01f);
    EXPECT_NEAR(Lag1(white), 0.0f, 0.02f);
    EXPECT_EQ(white, Synth::WhiteNoise(1.0f, 7, cRate));
    EXPECT_NE(white, Synth::WhiteNoise(1.0f, 8, cRate));

    const auto pink = Synth::PinkNoise(1.0f, 7, cRate);
    EXPECT_GT(Lag1(pink), 0.5f);
    EXPECT_LE(*std::max_element(pink.begin(), pink.end()), 1.0f);
    EXPECT_GE(*std::min_element(pink.begin(), pink.end()), -1.0f);
    EXPECT_GT(Rms(pink), 0.1f);
}

TEST(SynthTest, FiltersKeepTheirBandAndCutTheOther) {
    const auto low = Synth::Tone(Synth::Wave::Sine, 50.0f, 1.0f, cRate);
    const auto high = Synth::Tone(Synth::Wave::Sine, 8000.0f, 1.0f, cRate);
    struct Case {
        bool lowPass;
        const std::vector<float>* input;
        float minRms, maxRms;
    };
    // One pole at 400 Hz: 50 Hz passes nearly whole (0.99), 8 cHz drops to 1/20 (0.035 rms) and the
    // reverse for the high-pass.
    const Case cases[] = {{true, &low, 0.68f, 0.71f},
                          {true, &high, 0.0f, 0.05f},
                          {false, &high, 0.68f, 0.71f},
                          {false, &low, 0.0f, 0.1f}};
    for (const Case& c : cases) {
        auto s = *c.input;
        if (c.lowPass)
            Synth::LowPass(s, 400.0f, cRate);
        else
            Synth::HighPass(s, 400.0f, cRate);
        const float r = Rms(s);
        EXPECT_GE(r, c.minRms) << c.lowPass;
        EXPECT_LE(r, c.maxRms) << c.lowPass;
    }
}

TEST(SynthTest, EnvelopeShapesLoudnessAndLoopsHaveNoSeam) {
    std::vector<float> s(1000, 1.0f);
    Synth::ApplyEnvelope(s, {0.1f, 0.1f, 0.5f, 0.2f}, 1000);
    EXPECT_NEAR(s[0], 0.01f, 1e-6f);
    EXPECT_NEAR(s[99], 1.0f, 1e-6f) << "the attack peaks at its end";
    EXPECT_NEAR(s[199], 0.5f, 1e-6f) << "the decay reaches the sustain level";
    EXPECT_NEAR(s[500], 0.5f, 1e-6f);
    EXPECT_NEAR(s[800], 0.5f, 1e-6f) << "the release starts from the sustain level";
    EXPECT_EQ(s[999], 0.0f);
    for (size_t i = 801; i < s.size(); ++i) EXPECT_LE(s[i], s[i - 1]);
    // Phases longer than the sound shrink in proportion: attack 0.5 of 1 s, release the rest.
    std::vector<float> shortOne(100, 1.0f);
    Synth::ApplyEnvelope(shortOne, {1.0f, 0.0f, 1.0f, 1.0f}, 100);
    EXPECT_NEAR(shortOne[49], 1.0f, 1e-6f);
    EXPECT_EQ(shortOne[99], 0.0f);

    // 440.5 cycles: the plain clip jumps at its seam; the looped one does not.
    auto tone = Synth::Tone(Synth::Wave::Sine, 440.5f, 1.0f, cRate);
    EXPECT_GT(std::fabs(tone.back() - tone.front()), 0.05f);
    Synth::MakeLoopable(tone, 0.05f, cRate);
    EXPECT_EQ(tone.size(), static_cast<size_t>(cRate - cRate / 20));
    EXPECT_LT(std::fabs(tone.back() - tone.front()), 0.07f) << "no bigger than a step within the wave";

    auto clip = Synth::ToClip("boom", {2.0f, -3.0f, 0.5f}, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Sample(0, 0), 1.0f);
    EXPECT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 3.0f / 8000.0f);
}

}  // namespace
