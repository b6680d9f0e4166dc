/*
 * Drives the registered sources once per frame from a loop hook, then lets the backend tidy up.
 * Volume and mute are kept here and reach the backend as one gain.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {
// After the input poll, before the game's own input-phase work.
constexpr int cAdvanceHookOrder = -900;
}  // namespace

AudioBackend::~AudioBackend() {
    // The test keeps a backend that was already replaced from detaching its successor.
    if (Audio::sBackend == this) Audio::sBackend = nullptr;
}

std::vector<AudioSource*>& Audio::Registry() {
    static std::vector<AudioSource*> sSources;
    return sSources;
}

std::vector<AudioListener*>& Audio::Listeners() {
    static std::vector<AudioListener*> sListeners;
    return sListeners;
}

void Audio::SetBackend(AudioBackend* backend) {
    sBackend = backend;
    // Volume or mute set while there was no backend were only stored, so a new one is told at
    // once.
    PushMasterGain();
}

int Audio::Attach(Loop& loop) {
    return loop.AddHook(
        Loop::Phase::Input, [] { Advance(Time::UnscaledDeltaTime()); }, cAdvanceHookOrder);
}

void Audio::Advance(float seconds) {
    // Written as a negation so that NaN also becomes 0.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    // A source never adds or removes sources while it advances.
    for (AudioSource* s : Registry()) s->Advance(seconds);
    if (sBackend) sBackend->Update();
}

void Audio::SetMasterVolume(float volume) {
    // Only NaN differs from itself; it becomes silence.
    sMasterVolume = volume == volume ? mathf::Clamp01(volume) : 0.0f;
    PushMasterGain();
}

void Audio::SetMuted(bool muted) {
    sMuted = muted;
    PushMasterGain();
}

void Audio::PushMasterGain() {
    if (sBackend) sBackend->SetMasterGain(sMuted ? 0.0f : sMasterVolume);
}

AudioListener* Audio::Listener() {
    return Listeners().empty() ? nullptr : Listeners().back();
}

}  // namespace eng
