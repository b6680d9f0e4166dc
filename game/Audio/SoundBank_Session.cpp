// The sounds of a riding session: the three loops, the rider's and the kite's one-shots, the grunts
// and the game-mode sounds of the challenges and lessons.
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/Synth.h"
#include "game/Audio/SoundBank.h"
#include "game/Audio/SoundShaping.h"

using namespace sound;

namespace {
constexpr double cTwoPi = 6.283185307179586;

Buffer Level(Buffer b, float peak) {
    const float p = Peak(b);
    if (p > 0.0f) eng::Synth::Gain(b, peak / p);
    return b;
}

// Multiplies by a gain curve of time (s).
template <class F>
void Modulate(Buffer& b, F gain) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= static_cast<float>(gain(static_cast<double>(i) / cRate));
}

// A loop of `seconds`: made `blend` longer, then its tail blended over its start. Every modulation
// of a loop repeats a whole number of times in `seconds`, so the blend joins like with like.
Buffer Loopable(Buffer b, float blend) {
    eng::Synth::MakeLoopable(b, blend, cRate);
    return b;
}

float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

Buffer Fanfare(int root) {
    Buffer out;
    const int steps[4] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        AddAt(out, Pluck(Midi(root + steps[i]), 0.9f, 0.6f), 0.11f * static_cast<float>(i), 0.5f);
    for (int i = 0; i < 3; ++i) AddAt(out, Pad(Midi(root + steps[i] - 12), 1.5f, 0.05f, 0.8f), 0.33f, 0.25f);
    AddAt(out, Chime(Midi(root + 12), 1.4f), 0.33f, 0.45f);
    return out;
}

// One grunt's voice.
struct GruntShape {
    float fromHz;   // pitch at the start
    float toHz;     // pitch at the end
    float seconds;  // s, length of the middle one of the three
    float f1;       // Hz, first formant of the vowel
    float f2;       // Hz, second formant of the vowel
    float peak;     // level, 0..1
};

// One grunt family: the same vowel at three pitches and lengths, so repeats do not sound canned.
SoundBank::ClipList Grunts(const std::string& name, const GruntShape& shape) {
    const auto [fromHz, toHz, seconds, f1, f2, peak] = shape;
    SoundBank::ClipList list;
    const float pitch[3] = {1.0f, 0.9f, 1.1f};
    for (int v = 0; v < 3; ++v) {
        Buffer b =
            Voice(fromHz * pitch[v], toHz * pitch[v], seconds * (1.0f + 0.08f * static_cast<float>(v - 1)),
                  f1, f2, 70u + static_cast<uint32_t>(v) + static_cast<uint32_t>(name.size()) * 7u);
        list.push_back(eng::Synth::ToClip(name + std::to_string(v), Level(std::move(b), peak), cRate));
    }
    return list;
}

// Grunt lists are built once and kept with the other clips.
SoundBank::ClipList& GruntCache(const std::string& name) {
    static std::map<std::string, SoundBank::ClipList> sCache;
    return sCache[name];
}

template <class F>
SoundBank::ClipList CachedList(const std::string& name, F make) {
    SoundBank::ClipList& slot = GruntCache(name);
    if (slot.empty()) slot = make();
    return slot;
}
}  // namespace

// ---------------------------------------------------------------- loops

SoundBank::Clip SoundBank::WindLoop() {
    return Cached("Loops/Wind", [] {
        const float length = 8.0f, blend = 0.5f;
        Buffer b = eng::Synth::PinkNoise(length + blend, 21u, cRate, 1.0f);
        Biquad lp = Biquad::LowPass(650.0f, 0.6f);
        Biquad hp = Biquad::HighPass(70.0f);
        lp.Run(b);
        hp.Run(b);
        // A faint whistle through the lines, swelling with the gusts.
        Buffer whistle = eng::Synth::WhiteNoise(length + blend, 22u, cRate, 1.0f);
        Biquad band = Biquad::BandPass(1150.0f, 9.0f);
        band.Run(whistle);
        Modulate(whistle, [&](double t) { return 0.5 + 0.5 * std::sin(cTwoPi * 2.0 * t / length); });
        eng::Synth::MixInto(b, whistle, 0.5f);
        // Gusts: periods of 8 s and 8/3 s.
        Modulate(b, [&](double t) {
            return 0.62 + 0.22 * std::sin(cTwoPi * t / length) +
                   0.14 * std::sin(cTwoPi * 3.0 * t / length + 1.0);
        });
        return Level(Loopable(std::move(b), blend), 0.55f);
    });
}

SoundBank::Clip SoundBank::UpOnBoardLoop() {
    return Cached("Loops/UpOnBoard", [] {
        const float length = 6.0f, blend = 0.4f;
        Buffer hiss = eng::Synth::WhiteNoise(length + blend, 31u, cRate, 1.0f);
        Biquad band = Biquad::BandPass(750.0f, 0.7f);
        band.Run(hiss);
        Buffer rumble = eng::Synth::PinkNoise(length + blend, 32u, cRate, 1.0f);
        Biquad lp = Biquad::LowPass(220.0f, 0.7f);
        lp.Run(rumble);
        eng::Synth::MixInto(hiss, rumble, 1.6f);
        // Chop slapping under the board: 15 and 19 slaps per loop, never quite in step.
        Modulate(hiss, [&](double t) {
            const double a = std::sin(cTwoPi * 15.0 * t / length),
                         c = std::sin(cTwoPi * 19.0 * t / length + 0.7);
            return 0.62 + 0.22 * a * a * a + 0.12 * c;
        });
        return Level(Loopable(std::move(hiss), blend), 0.5f);
    });
}

SoundBank::Clip SoundBank::CarveLoop() {
    return Cached("Loops/Carve", [] {
        const float length = 4.0f, blend = 0.3f;
        Buffer spray = eng::Synth::WhiteNoise(length + blend, 41u, cRate, 1.0f);
        Biquad hp = Biquad::HighPass(2200.0f, 0.7f);
        Biquad lp = Biquad::LowPass(6500.0f, 0.7f);
        hp.Run(spray);
        lp.Run(spray);
        Modulate(spray, [&](double t) {
            return 0.75 + 0.18 * std::sin(cTwoPi * t / length) + 0.07 * std::sin(cTwoPi * 7.0 * t / length);
        });
        return Level(Loopable(std::move(spray), blend), 0.4f);
    });
}

// ---------------------------------------------------------------- rider and kite

SoundBank::Clip SoundBank::Heartbeat() {
    return Cached("Session/Heartbeat", [] {
        Buffer b = Silence(0.85f);  // the clip length sets the pace: about 70 beats a minute
        AddAt(b, Thump(62.0f, 44.0f, 0.2f), 0.0f, 1.0f);
        AddAt(b, Thump(56.0f, 42.0f, 0.22f), 0.27f, 0.7f);
        b.resize(Frames(0.85f));
        Biquad lp = Biquad::LowPass(160.0f, 0.7f);
        lp.Run(b);
        Fade(b, 0.0f, 0.05f);
        return Level(b, 0.6f);
    });
}

SoundBank::Clip SoundBank::RiderPop() {
    return Cached("Session/RiderPop", [] {
        Buffer b = Splash(0.6f, 2600.0f, 51u);
        AddAt(b, Thump(150.0f, 70.0f, 0.25f), 0.0f, 0.35f);
        return Level(b, 0.5f);
    });
}

SoundBank::Clip SoundBank::RiderWipeout() {
    return Cached("Session/RiderWipeout", [] {
        Buffer b = Thump(95.0f, 40.0f, 0.5f);
        AddAt(b, Splash(1.4f, 1900.0f, 52u), 0.0f, 0.9f);
        AddAt(b, Splash(0.8f, 3600.0f, 53u), 0.15f, 0.35f);
        return Level(b, 0.6f);
    });
}

SoundBank::Clip SoundBank::KiteCrash() {
    return Cached("Session/KiteCrash", [] {
        // Canopy fabric flapping against the water, then settling.
        Buffer b = eng::Synth::PinkNoise(0.8f, 54u, cRate, 1.0f);
        Biquad lp = Biquad::LowPass(900.0f, 0.8f);
        lp.Run(b);
        Modulate(b, [](double t) {
            const double flap = 0.5 + 0.5 * std::sin(cTwoPi * 13.0 * t);
            return flap * flap * std::exp(-t / 0.25);
        });
        AddAt(b, Thump(85.0f, 50.0f, 0.3f), 0.0f, 0.5f);
        AddAt(b, Splash(0.6f, 1500.0f, 55u), 0.05f, 0.4f);
        Fade(b, 0.003f, 0.05f);
        return Level(b, 0.5f);
    });
}

SoundBank::ClipList SoundBank::RiderCrash() {
    ClipList list;
    for (int v = 0; v < 3; ++v) {
        list.push_back(Cached("Session/RiderCrash" + std::to_string(v), [v] {
            const float s = 1.0f + 0.12f * static_cast<float>(v - 1);
            Buffer b = Thump(125.0f * s, 60.0f * s, 0.32f);
            AddAt(b, Splash(0.55f, 1500.0f + 300.0f * static_cast<float>(v), 60u + static_cast<uint32_t>(v)),
                  0.02f, 0.6f);
            return Level(b, 0.55f);
        }));
    }
    return list;
}

// Vowel formants (Hz) are those of a relaxed male voice: "u" 320/900, "o" 480/900, "a" 700/1150.
SoundBank::ClipList SoundBank::GruntsPop() {
    return CachedList("Grunt/Pop", [] {
        return Grunts(
            "Grunt/Pop",
            {.fromHz = 150.0f, .toHz = 215.0f, .seconds = 0.22f, .f1 = 650.0f, .f2 = 1100.0f, .peak = 0.45f});
    });
}
SoundBank::ClipList SoundBank::GruntsGrab() {
    return CachedList("Grunt/Grab", [] {
        return Grunts(
            "Grunt/Grab",
            {.fromHz = 175.0f, .toHz = 165.0f, .seconds = 0.35f, .f1 = 320.0f, .f2 = 900.0f, .peak = 0.4f});
    });
}
SoundBank::ClipList SoundBank::GruntsLand() {
    return CachedList("Grunt/Land", [] {
        return Grunts(
            "Grunt/Land",
            {.fromHz = 205.0f, .toHz = 150.0f, .seconds = 0.4f, .f1 = 600.0f, .f2 = 1700.0f, .peak = 0.45f});
    });
}
SoundBank::ClipList SoundBank::GruntsFrustration() {
    return CachedList("Grunt/Frustration", [] {
        return Grunts(
            "Grunt/Frustration",
            {.fromHz = 215.0f, .toHz = 120.0f, .seconds = 0.65f, .f1 = 700.0f, .f2 = 1150.0f, .peak = 0.45f});
    });
}
SoundBank::ClipList SoundBank::GruntsCrash() {
    return CachedList("Grunt/Crash", [] {
        return Grunts(
            "Grunt/Crash",
            {.fromHz = 165.0f, .toHz = 100.0f, .seconds = 0.3f, .f1 = 480.0f, .f2 = 900.0f, .peak = 0.45f});
    });
}

// ---------------------------------------------------------------- game modes

SoundBank::Clip SoundBank::PowerUp() {
    return Cached("Mode/PowerUp", [] {
        Buffer b;
        const int steps[8] = {0, 2, 4, 7, 9, 12, 14, 16};  // pentatonic run upward
        for (int i = 0; i < 8; ++i)
            AddAt(b, Blip(Midi(72 + steps[i]), Midi(72 + steps[i]) * 1.01f, 0.12f), 0.06f * i, 0.5f);
        AddAt(b, Chime(Midi(88), 0.8f), 0.48f, 0.5f);
        return Level(b, 0.45f);
    });
}

SoundBank::Clip SoundBank::CountdownPip() {
    return Cached("Mode/CountdownPip", [] { return Level(Chime(880.0f, 0.35f), 0.45f); });
}

SoundBank::Clip SoundBank::CountdownGo() {
    return Cached("Mode/CountdownGo", [] {
        Buffer b = Chime(1318.5f, 0.9f);
        AddAt(b, Chime(1760.0f, 0.9f), 0.0f, 0.6f);
        AddAt(b, Pad(659.3f, 0.7f, 0.02f, 0.5f), 0.0f, 0.3f);
        return Level(b, 0.5f);
    });
}

SoundBank::Clip SoundBank::ChallengeFinish() {
    return Cached("Mode/ChallengeFinish", [] {
        // A two-tone bell: the run is over, whatever the result.
        Buffer b = Chime(Midi(84), 1.2f);
        AddAt(b, Chime(Midi(79), 1.4f), 0.28f, 0.9f);
        return Level(b, 0.45f);
    });
}

SoundBank::Clip SoundBank::ChallengeSuccess() {
    return Cached("Mode/ChallengeSuccess", [] { return Level(Fanfare(72), 0.5f); });
}

SoundBank::ClipList SoundBank::TutorialSuccess() {
    return {Cached("Mode/TutorialSuccess0", [] { return Level(Fanfare(74), 0.5f); }),
            Cached("Mode/TutorialSuccess1", [] { return Level(Fanfare(69), 0.5f); })};
}
