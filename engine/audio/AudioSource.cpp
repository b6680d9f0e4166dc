/*
 * Keeps its own account of playback, in seconds, and mirrors changes to the backend when there is
 * one, so timing and IsPlaying work with no sound device. Play, a delay running out and SetTime
 * during playback all go through StartMain, which gives the playback a fresh voice id. Advance
 * moves the delay, the main position and the one-shots forward and retires what has finished; the
 * backend is not asked for positions. mHasMain tells whether mMain counts, and a negative mDelay
 * means no start is pending.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {
// Frame times add up in float steps; a delay this close to its end has run out.
constexpr double cTimeTolerance = 1e-6;  // s
}  // namespace

AudioSource::AudioSource() {
    Audio::Registry().push_back(this);
}

AudioSource::~AudioSource() {
    Stop();
    std::erase(Audio::Registry(), this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == mClip) return;
    StopMain();
    // A pending delay and a stored start time belonged to the old clip, so both go with it.
    mDelay = -1.0;
    mStartAt = 0.0;
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = volume == volume ? mathf::Clamp01(volume) : 0.0f;
    PushGains();
}

void AudioSource::SetLoop(bool loop) {
    mLoop = loop;
    if (mHasMain)
        if (AudioBackend* b = Audio::Backend()) b->SetVoiceLoop(mMain.id, loop);
}

float AudioSource::GainOf(const Voice& v) const {
    return mVolume * v.volumeScale;
}

void AudioSource::PushGains() {
    AudioBackend* b = Audio::Backend();
    if (!b) return;
    if (mHasMain) b->SetVoiceGain(mMain.id, GainOf(mMain));
    for (const Voice& v : mOneShots) b->SetVoiceGain(v.id, GainOf(v));
}

// Expects a non-null mClip. A position beyond the end wraps when looping, 2.5 s into a 2 s clip
// becoming 0.5 s; otherwise nothing starts and mHasMain stays false.
void AudioSource::StartMain(double position) {
    StopMain();
    mMain = Voice{Audio::NextVoiceId(), mClip, position, 1.0f};
    const double length = mClip->LengthSeconds();
    if (mMain.position >= length) {
        if (!mLoop || length <= 0.0) return;  // already over
        mMain.position = std::fmod(mMain.position, length);
    }
    mHasMain = true;
    if (AudioBackend* b = Audio::Backend()) {
        b->StartVoice(mMain.id, mClip, mMain.position, GainOf(mMain), mLoop);
        // Reached when SetTime moves a paused playback: the fresh voice must be held as the old
        // one was.
        if (mPaused) b->SetVoicePaused(mMain.id, true);
    }
}

void AudioSource::StopMain() {
    if (!mHasMain) return;
    if (AudioBackend* b = Audio::Backend()) b->StopVoice(mMain.id);
    mHasMain = false;
    mMain = Voice{};
}

bool AudioSource::CanPlay(const AudioClip* clip, const char* noClipText) const {
    if (!clip) {
        log::Warning("audio", noClipText);
        return false;
    }
    if (!IsActiveAndEnabled()) {
        log::Warning("audio", "Can not play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(mClip.get(), "Audio source has no clip to play")) return;
    mDelay = -1.0;
    // Unpausing first lets StartMain start a voice that is not held; held one-shots resume as
    // well.
    if (mPaused) UnPause();
    const double start = mStartAt;
    mStartAt = 0.0;
    StartMain(start);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay(mClip.get(), "Audio source has no clip to play")) return;
    if (mPaused) UnPause();
    StopMain();
    // mStartAt is left alone, so a time set while stopped still applies when the delay ends.
    mDelay = seconds > 0.0f ? seconds : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay(clip.get(), "One-shot was given no clip")) return;
    AudioBackend* b = Audio::Backend();
    if (static_cast<int>(mOneShots.size()) >= cMaxOneShots) {
        if (b) b->StopVoice(mOneShots.front().id);
        mOneShots.erase(mOneShots.begin());
    }
    // The scale may exceed 1, which lifts a quiet source: volume 0.5 with scale 1.5 gives a gain
    // of 0.75. NaN becomes 0.
    Voice v{Audio::NextVoiceId(), std::move(clip), 0.0,
            volumeScale == volumeScale ? std::max(0.0f, volumeScale) : 0.0f};
    if (v.clip->Frames() == 0) return;
    if (b) {
        b->StartVoice(v.id, v.clip, 0.0, GainOf(v), false);
        if (mPaused) b->SetVoicePaused(v.id, true);
    }
    mOneShots.push_back(std::move(v));
}

void AudioSource::Pause() {
    if (mPaused) return;
    mPaused = true;
    if (AudioBackend* b = Audio::Backend()) {
        if (mHasMain) b->SetVoicePaused(mMain.id, true);
        for (const Voice& v : mOneShots) b->SetVoicePaused(v.id, true);
    }
}

void AudioSource::UnPause() {
    if (!mPaused) return;
    mPaused = false;
    if (AudioBackend* b = Audio::Backend()) {
        if (mHasMain) b->SetVoicePaused(mMain.id, false);
        for (const Voice& v : mOneShots) b->SetVoicePaused(v.id, false);
    }
}

void AudioSource::Stop() {
    StopMain();
    mDelay = -1.0;
    mStartAt = 0.0;
    if (AudioBackend* b = Audio::Backend())
        for (const Voice& v : mOneShots) b->StopVoice(v.id);
    mOneShots.clear();
    mPaused = false;
}

bool AudioSource::IsPlaying() const {
    return !mPaused && (mHasMain || mDelay >= 0.0 || !mOneShots.empty());
}

float AudioSource::Time() const {
    return mHasMain ? static_cast<float>(mMain.position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    double t = seconds > 0.0f ? seconds : 0.0;
    if (!mHasMain) {
        mStartAt = t;
        return;
    }
    const double length = mMain.clip->LengthSeconds();
    t = std::min(t, length);
    // The backend cannot seek a voice: start a fresh one at the new place.
    StartMain(t);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds) {
    if (mPaused || seconds <= 0.0) return;
    if (mDelay >= 0.0) {
        mDelay -= seconds;
        // With 0.02 s left and a step of 0.05 s, mDelay becomes -0.03 and the clip starts 0.03 s
        // in.
        if (mDelay <= cTimeTolerance) {
            // It began the overshoot ago; start that far in.
            const double into = std::max(0.0, -mDelay);
            mDelay = -1.0;
            const double start = mStartAt;
            mStartAt = 0.0;
            if (mClip) StartMain(start + into);
        }
    } else if (mHasMain) {
        // Not reached in the step that ends a delay, since StartMain has already counted the
        // overshoot.
        mMain.position += seconds;
        const double length = mMain.clip->LengthSeconds();
        if (mMain.position + cTimeTolerance >= length) {
            if (mLoop && length > 0.0) {
                mMain.position = std::fmod(mMain.position, length);
                // Just short of the end counts as the end, but fmod leaves such a position
                // unwrapped: 1.9999995 of 2 s becomes 0 here.
                if (length - mMain.position <= cTimeTolerance) mMain.position = 0.0;
            } else {
                // The voice ends by itself in the backend; nothing to stop.
                mHasMain = false;
                mMain = Voice{};
            }
        }
    }
    // One-shots move on in an unpaused step even while a delay is pending. Their backend voices do
    // not loop and end by themselves, so no StopVoice is sent.
    std::erase_if(mOneShots, [seconds](Voice& v) {
        v.position += seconds;
        return v.position + cTimeTolerance >= v.clip->LengthSeconds();
    });
}

}  // namespace eng
