/*
 * Passes playback calls on to the AudioSource of the same object and eases its volume. Setting a
 * volume only stores a target; OnFrame moves the source toward it.
 */
#include "game/Audio/QVAAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMath.h"

eng::AudioSource* QVAAudioSource::Source() {
    // A miss is remembered too: the error is logged once, and a source added later is not found.
    if (!mLookedUp) {
        mLookedUp = true;
        mAudioSource = GetGameObject().GetComponent<eng::AudioSource>();
        if (!mAudioSource) eng::log::Error("audio", "QVAAudioSource needs an AudioSource on its object");
    }
    return mAudioSource.Get();
}

void QVAAudioSource::Initialise() {
    mTargetVolume = 0.0f;
    if (eng::AudioSource* s = Source()) s->SetVolume(0.0f);
}

void QVAAudioSource::Play() {
    eng::AudioSource* s = Source();
    if (s && !s->IsPlaying()) s->Play();
}

void QVAAudioSource::Pause() {
    if (eng::AudioSource* s = Source()) s->Pause();
}

void QVAAudioSource::UnPause() {
    if (eng::AudioSource* s = Source()) s->UnPause();
}

void QVAAudioSource::Stop() {
    if (eng::AudioSource* s = Source()) s->Stop();
}

bool QVAAudioSource::IsPlaying() const {
    // Being const, this does no lookup, so it is false until another method has called Source.
    return mAudioSource && mAudioSource->IsPlaying();
}

void QVAAudioSource::OnFrame() {
    eng::AudioSource* s = Source();
    if (!s) return;
    // A damping below 1 would overshoot the target (and 0 would divide by zero): go straight there.
    float damp = pVolumeDamp;
    // The negated test catches NaN as well.
    if (!(damp >= 1.0f)) {
        if (!mReportedBadDamp)
            eng::log::Error("audio", "Audio volume damping below 1; the volume is set directly");
        mReportedBadDamp = true;
        damp = 1.0f;
    }
    float v = s->Volume();
    // With damping 4, volume 0 and target 1, the frames give 0.25, then 0.4375.
    v += (mTargetVolume - v) / damp;
    // Easing alone only shrinks the gap, so the last bit is closed here.
    if (QVAMath::Approximately(v, mTargetVolume)) v = mTargetVolume;
    s->SetVolume(v);
}
