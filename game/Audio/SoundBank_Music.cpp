// The menu music: an easy-going beach loop in D major. Eight bars at 90 beats per minute over
// I - vi - IV - V twice, with soft pads, a round bass, a plucked arpeggio, a light kick and shaker,
// and a bell melody over the second half. Every note is added with wrap-around, so tails that ring
// past the last bar sound into the first and the loop has no seam.
#include <cmath>

#include "engine/audio/Synth.h"
#include "game/Audio/SoundBank.h"
#include "game/Audio/SoundShaping.h"

using namespace sound;

namespace {
constexpr float cBeat = 60.0f / 90.0f;  // s per beat at 90 bpm
constexpr float cBar = 4.0f * cBeat;    // s
constexpr int cBars = 8;

float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

struct Chord {
    int bass;      // MIDI note of the bass
    int tones[3];  // MIDI notes of the pad, voiced close together
};
// D, Bm, G, A: each chord keeps its neighbours' common tones, so the pads glide.
constexpr Chord cChords[4] = {{50, {62, 66, 69}}, {47, {59, 62, 66}}, {43, {59, 62, 67}}, {45, {57, 61, 64}}};

// The bell tune of bars 5 to 8, as (beat within the half, MIDI note); D major pentatonic.
struct Note {
    float beat;
    int note;
};
constexpr Note cMelody[] = {{0, 78},  {1, 76},  {2, 74},  {3, 76},    {4, 78},  {5.5f, 81},
                            {6, 78},  {8, 79},  {9, 78},  {10, 76},   {11, 74}, {12, 76},
                            {13, 78}, {14, 76}, {15, 73}, {15.5f, 74}};
}  // namespace

std::vector<float> SoundBank::ComposeMusic() {
    const float length = cBar * cBars;
    Buffer loop(Frames(length), 0.0f);

    for (int bar = 0; bar < cBars; ++bar) {
        const Chord& chord = cChords[bar % 4];
        const float t0 = static_cast<float>(bar) * cBar;
        for (int tone : chord.tones) AddWrapped(loop, Pad(Midi(tone), cBar + 0.5f, 0.35f, 0.6f), t0, 0.11f);
        // Bass on beats 1 and 3, with a passing octave on the "and" of 4.
        AddWrapped(loop, Bass(Midi(chord.bass), cBeat * 1.8f), t0, 0.32f);
        AddWrapped(loop, Bass(Midi(chord.bass), cBeat * 1.4f), t0 + 2.0f * cBeat, 0.26f);
        AddWrapped(loop, Bass(Midi(chord.bass + 12), cBeat * 0.5f), t0 + 3.5f * cBeat, 0.14f);
        // Eighth-note arpeggio an octave above the pad: up and down through the chord.
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            const int note = chord.tones[pattern[i]] + 12;
            const float gain = (i % 2 == 0) ? 0.085f : 0.06f;  // a gentle lilt on the beat
            AddWrapped(loop, Pluck(Midi(note), 0.7f, 0.35f), t0 + static_cast<float>(i) * cBeat * 0.5f, gain);
        }
        // Kick on 1 and 3, shaker on the off-beats.
        for (int beat = 0; beat < 4; beat += 2)
            AddWrapped(loop, Thump(120.0f, 48.0f, 0.35f), t0 + static_cast<float>(beat) * cBeat, 0.22f);
        for (int i = 0; i < 4; ++i) {
            Buffer shake =
                eng::Synth::WhiteNoise(0.07f, 100u + static_cast<uint32_t>(bar * 4 + i), cRate, 1.0f);
            Biquad hp = Biquad::HighPass(6000.0f);
            hp.Run(shake);
            ExpDecay(shake, 0.02f);
            AddWrapped(loop, shake, t0 + (static_cast<float>(i) + 0.5f) * cBeat, 0.05f);
        }
    }
    const float melodyStart = 4.0f * cBar;
    for (const Note& n : cMelody)
        AddWrapped(loop, Chime(Midi(n.note), 1.2f), melodyStart + n.beat * cBeat, 0.07f);

    // Round off any peak where parts coincide, then leave headroom under full scale.
    SoftClip(loop, 1.2f);
    const float p = Peak(loop);
    if (p > 0.0f) eng::Synth::Gain(loop, 0.6f / p);
    return loop;
}

SoundBank::Clip SoundBank::MusicLoop() {
    return Cached("Music/Beach", [] { return ComposeMusic(); });
}
