#pragma once
// Small sound-making helpers, so the game's sounds come from code rather than recordings. Every
// generator returns mono samples (-1..+1) at the given rate; the shapers work in place. Noise is
// seeded, so the same call always gives the same sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };

    // Attack, decay and release in seconds; sustain is a level 0..1 held between decay and release.
    struct Envelope {
        float attack = 0.01f;
        float decay = 0.1f;
        float sustain = 0.7f;
        float release = 0.2f;
    };

    static constexpr int cDefaultSampleRate = 44100;  // Hz

    // A periodic wave at `frequencyHz` for `seconds`, peak `amplitude`.
    static std::vector<float> Tone(Wave wave, float frequencyHz, float seconds,
                                   int sampleRate = cDefaultSampleRate, float amplitude = 1.0f);
    // A sine whose pitch glides from `fromHz` to `toHz` (exponentially, as the ear hears steps).
    static std::vector<float> Sweep(float fromHz, float toHz, float seconds,
                                    int sampleRate = cDefaultSampleRate, float amplitude = 1.0f);
    // Evenly spread noise, every frequency alike: hiss, spray.
    static std::vector<float> WhiteNoise(float seconds, uint32_t seed, int sampleRate = cDefaultSampleRate,
                                         float amplitude = 1.0f);
    // Noise falling 3 dB per octave: the rush of wind and surf.
    static std::vector<float> PinkNoise(float seconds, uint32_t seed, int sampleRate = cDefaultSampleRate,
                                        float amplitude = 1.0f);

    // Shapes the loudness over the whole buffer: attack up to 1, decay to sustain, held, then the
    // release reaches 0 at the last sample. Phases that do not fit are shortened in proportion.
    static void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope,
                              int sampleRate = cDefaultSampleRate);
    // One-pole filters: frequencies well beyond the cut-off lose 6 dB per octave.
    static void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate = cDefaultSampleRate);
    static void HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate = cDefaultSampleRate);
    static void Gain(std::vector<float>& samples, float gain);
    // Scales so the loudest sample is `peak`; silence stays silent.
    static void Normalize(std::vector<float>& samples, float peak = 1.0f);
    // Adds `other` into `into` (grown to the longer length), scaled by `gain`.
    static void MixInto(std::vector<float>& into, const std::vector<float>& other, float gain = 1.0f);
    // Blends the last `seconds` into the start so a looping clip has no seam; the result is that
    // much shorter.
    static void MakeLoopable(std::vector<float>& samples, float seconds, int sampleRate = cDefaultSampleRate);

    // Samples ready to play as a mono clip (clipped to -1..+1).
    static std::shared_ptr<AudioClip> ToClip(std::string name, std::vector<float> samples,
                                             int sampleRate = cDefaultSampleRate);
};

}  // namespace eng
