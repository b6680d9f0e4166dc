#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr double cTwoPi = 6.283185307179586;
// Longest buffer a generator makes (s): ten minutes is more than any sound of the game.
constexpr float cMaxSeconds = 600.0f;

size_t FrameCount(float seconds, int sampleRate) {
    if (!(seconds > 0.0f) || sampleRate <= 0) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(std::min(seconds, cMaxSeconds)) * sampleRate));
}

bool BadRate(int sampleRate) {
    if (sampleRate > 0) return false;
    log::Error("audio", "Sound generator was given a bad sample rate");
    return true;
}

// Small, fast and reproducible: the same seed gives the same noise on every machine.
struct Xorshift {
    uint32_t state;
    explicit Xorshift(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // -1..+1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float WaveAt(Synth::Wave wave, double phase) {  // phase 0..1
    switch (wave) {
        case Synth::Wave::Sine:
            return static_cast<float>(std::sin(cTwoPi * phase));
        case Synth::Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Synth::Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Synth::Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    }
    return 0.0f;
}

// The one-pole smoothing factor for a cut-off, from the filter's RC time constant.
float PoleFactor(float cutoffHz, int sampleRate) {
    const double dt = 1.0 / sampleRate;
    const double rc = 1.0 / (cTwoPi * std::max(1e-3, static_cast<double>(cutoffHz)));
    return static_cast<float>(dt / (rc + dt));
}
}  // namespace

std::vector<float> Synth::Tone(Wave wave, float frequencyHz, float seconds, int sampleRate, float amplitude) {
    if (BadRate(sampleRate)) return {};
    std::vector<float> out(FrameCount(seconds, sampleRate));
    const double step = std::max(0.0f, frequencyHz) / static_cast<double>(sampleRate);
    double phase = 0.0;
    for (float& s : out) {
        s = WaveAt(wave, phase) * amplitude;
        phase += step;
        phase -= std::floor(phase);
    }
    return out;
}

std::vector<float> Synth::Sweep(float fromHz, float toHz, float seconds, int sampleRate, float amplitude) {
    if (BadRate(sampleRate)) return {};
    std::vector<float> out(FrameCount(seconds, sampleRate));
    const double f0 = std::max(1e-3f, fromHz);
    const double f1 = std::max(1e-3f, toHz);
    const double n = static_cast<double>(out.size());
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(std::sin(cTwoPi * phase)) * amplitude;
        phase += f0 * std::pow(f1 / f0, static_cast<double>(i) / n) / sampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

std::vector<float> Synth::WhiteNoise(float seconds, uint32_t seed, int sampleRate, float amplitude) {
    if (BadRate(sampleRate)) return {};
    std::vector<float> out(FrameCount(seconds, sampleRate));
    Xorshift rng(seed);
    for (float& s : out) s = rng.Next() * amplitude;
    return out;
}

std::vector<float> Synth::PinkNoise(float seconds, uint32_t seed, int sampleRate, float amplitude) {
    if (BadRate(sampleRate)) return {};
    std::vector<float> out(FrameCount(seconds, sampleRate));
    Xorshift rng(seed);
    // Sum of octave-spaced random generators: row k takes a new value every 2^k samples, so each
    // octave down carries as much energy as the one above (a 1/f spectrum).
    constexpr int cRows = 12;
    float rows[cRows] = {};
    float sum = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        // The row to refresh is the number of trailing zeros of the counter.
        const size_t n = i + 1;
        int k = 0;
        while (k < cRows - 1 && ((n >> k) & 1u) == 0) ++k;
        sum -= rows[k];
        rows[k] = rng.Next();
        sum += rows[k];
        out[i] = (sum + rng.Next()) / static_cast<float>(cRows + 1) * amplitude;
    }
    return out;
}

void Synth::ApplyEnvelope(std::vector<float>& samples, const Envelope& env, int sampleRate) {
    if (samples.empty() || BadRate(sampleRate)) return;
    const double total = static_cast<double>(samples.size());
    double a = std::max(0.0f, env.attack) * static_cast<double>(sampleRate);
    double d = std::max(0.0f, env.decay) * static_cast<double>(sampleRate);
    double r = std::max(0.0f, env.release) * static_cast<double>(sampleRate);
    if (a + d + r > total) {
        const double k = total / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    // Level before the release: the attack climbs to 1 at its last sample, the decay falls to
    // the sustain level at its last sample.
    auto held = [&](double t) {
        if (t < a) return static_cast<float>((t + 1.0) / a);
        if (t < a + d) return 1.0f + (sustain - 1.0f) * static_cast<float>((t - a + 1.0) / d);
        return sustain;
    };
    const double releaseStart = total - r;
    // The release starts from wherever the level got to and reaches 0 at the last sample.
    const float from = releaseStart >= 1.0 ? held(releaseStart - 1.0) : sustain;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i);
        const float level = t < releaseStart
                                ? held(t)
                                : from * static_cast<float>((total - 1.0 - t) / std::max(1.0, r - 1.0));
        samples[i] *= std::clamp(level, 0.0f, 1.0f);
    }
}

void Synth::LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    if (samples.empty() || BadRate(sampleRate)) return;
    const float k = PoleFactor(cutoffHz, sampleRate);
    float y = 0.0f;
    for (float& s : samples) {
        y += k * (s - y);
        s = y;
    }
}

void Synth::HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    if (samples.empty() || BadRate(sampleRate)) return;
    // What the low-pass keeps, taken away.
    const float k = PoleFactor(cutoffHz, sampleRate);
    float low = 0.0f;
    for (float& s : samples) {
        low += k * (s - low);
        s -= low;
    }
}

void Synth::Gain(std::vector<float>& samples, float gain) {
    for (float& s : samples) s *= gain;
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) Gain(samples, peak / loudest);
}

void Synth::MixInto(std::vector<float>& into, const std::vector<float>& other, float gain) {
    if (into.size() < other.size()) into.resize(other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) into[i] += other[i] * gain;
}

void Synth::MakeLoopable(std::vector<float>& samples, float seconds, int sampleRate) {
    if (BadRate(sampleRate)) return;
    const size_t n = std::min(FrameCount(seconds, sampleRate), samples.size() / 2);
    if (n == 0) return;
    const size_t tail = samples.size() - n;
    // The start fades in while the cut-off tail fades out over it: equal-power weights.
    for (size_t i = 0; i < n; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
        const float in = static_cast<float>(std::sin(t * cTwoPi / 4.0));
        const float out = static_cast<float>(std::cos(t * cTwoPi / 4.0));
        samples[i] = samples[i] * in + samples[tail + i] * out;
    }
    samples.resize(tail);
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, std::vector<float> samples, int sampleRate) {
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace eng
