/*
 * Builds the interface sounds and keeps the store that named clips of the whole sound bank share.
 * A request goes through Cached, which asks Find first and only on a miss runs the recipe and
 * hands its samples to Store. The recipes layer blips, thumps, whooshes and chimes, then pass
 * through Level as the last step, so later mixing cannot shift the chosen peak.
 */
#include "game/Audio/SoundBank.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/Audio/SoundShaping.h"

using namespace sound;

namespace {
// The map lives inside the function, so it is constructed on the first call, whichever code asks
// first.
std::map<std::string, SoundBank::Clip>& Cache() {
    static std::map<std::string, SoundBank::Clip> sCache;
    return sCache;
}

// Scales a finished sound to the loudness it should have beside the others. Interface sounds sit
// well under the music's peak so a busy menu never gets shrill.
Buffer Level(Buffer b, float peak) {
    // The gain is the wanted peak over the measured one: 0.35 wanted from a peak of 0.5 gives 0.7.
    // A silent or empty buffer has peak 0 and is returned as it is, which avoids the division by
    // zero.
    const float p = Peak(b);
    if (p > 0.0f) eng::Synth::Gain(b, peak / p);
    return b;
}

// Two quick notes: the shape of every navigation sound.
Buffer TwoNotes(float firstHz, float secondHz, float gap) {
    Buffer out = Blip(firstHz, firstHz * 1.02f, 0.08f);
    // With a gap of 0.06 s the second note starts 0.02 s before the first ends, and AddAt
    // lengthens the buffer to 0.17 s.
    AddAt(out, Blip(secondHz, secondHz * 1.02f, 0.11f), gap);
    Biquad soft = Biquad::LowPass(3500.0f);
    soft.Run(out);
    return out;
}

// A friendly horn: a low-passed saw chord with a slow vibrato, never a blare.
Buffer Horn(float seconds) {
    Buffer out(Frames(seconds), 0.0f);
    const float notes[] = {233.08f, 293.66f, 349.23f};  // B flat major
    for (float hz : notes) {
        Buffer v = eng::Synth::Tone(eng::Synth::Wave::Saw, hz, seconds, cRate, 1.0f);
        eng::Synth::MixInto(out, v, 1.0f / 3.0f);
    }
    Biquad lp = Biquad::LowPass(1300.0f, 0.6f);
    lp.Run(out);
    eng::Synth::Envelope env{.attack = 0.05f, .decay = 0.1f, .sustain = 0.85f, .release = seconds * 0.35f};
    eng::Synth::ApplyEnvelope(out, env, cRate);
    return out;
}
}  // namespace

// Null means "not made yet" to Cached. Looking up with find keeps a miss from leaving an empty
// entry behind.
SoundBank::Clip SoundBank::Find(const std::string& name) {
    auto it = Cache().find(name);
    return it == Cache().end() ? nullptr : it->second;
}

SoundBank::Clip SoundBank::Store(const std::string& name, std::vector<float> samples) {
    Clip clip = eng::Synth::ToClip(name, std::move(samples), cRate);
    Cache()[name] = clip;
    return clip;
}

// The position in the list is the UIFxType value, so the order of the pushes must match that enum;
// the fanfare lands at 10 and the power-up at 13.
SoundBank::ClipList SoundBank::UIClips() {
    ClipList clips;
    clips.push_back(Cached("UI/Proceed", [] { return Level(TwoNotes(659.3f, 987.8f, 0.06f), 0.35f); }));
    clips.push_back(Cached("UI/Back", [] { return Level(TwoNotes(880.0f, 587.3f, 0.06f), 0.33f); }));
    clips.push_back(Cached("UI/Option", [] {
        Buffer b = Blip(1174.7f, 1108.7f, 0.05f);
        return Level(b, 0.28f);
    }));
    clips.push_back(Cached("UI/Delete", [] {
        Buffer b = Blip(440.0f, 311.1f, 0.2f);
        AddAt(b, Thump(160.0f, 90.0f, 0.15f), 0.0f, 0.5f);
        return Level(b, 0.35f);
    }));
    clips.push_back(Cached("UI/PanelOpen", [] { return Level(Whoosh(350.0f, 2200.0f, 0.42f, 11u), 0.3f); }));
    clips.push_back(Cached("UI/PanelClose", [] {
        Buffer b = Whoosh(2200.0f, 350.0f, 0.42f, 12u);
        // The thump starts just before the 0.42 s whoosh ends and stretches the sound to 0.54 s.
        AddAt(b, Thump(120.0f, 70.0f, 0.18f), 0.36f, 0.5f);
        return Level(b, 0.3f);
    }));
    clips.push_back(Cached("UI/Swipe", [] { return Level(Whoosh(700.0f, 2600.0f, 0.2f, 13u), 0.22f); }));
    clips.push_back(Cached("UI/ReplayPlay", [] { return Level(TwoNotes(698.5f, 1046.5f, 0.05f), 0.32f); }));
    clips.push_back(Cached("UI/ReplayEject", [] {
        Buffer b = TwoNotes(932.3f, 698.5f, 0.07f);
        AddAt(b, Blip(523.3f, 523.3f, 0.12f), 0.14f, 0.8f);
        return Level(b, 0.32f);
    }));
    clips.push_back(Cached("UI/ReplaySave", [] {
        Buffer b = Chime(1046.5f, 0.5f);
        AddAt(b, Chime(1318.5f, 0.5f), 0.08f, 0.8f);
        AddAt(b, Chime(1568.0f, 0.7f), 0.16f, 0.7f);
        return Level(b, 0.3f);
    }));
    clips.push_back(ChallengeSuccess());  // the kite-school reward: the same fanfare
    clips.push_back(Cached("UI/AirhornShort", [] { return Level(Horn(0.45f), 0.4f); }));
    clips.push_back(Cached("UI/AirhornLong", [] { return Level(Horn(1.3f), 0.4f); }));
    clips.push_back(PowerUp());
    return clips;
}
