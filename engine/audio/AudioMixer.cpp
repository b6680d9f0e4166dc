/*
 * Sums playing clips into stereo output, resampling each to the mixer's rate by stepping a
 * fractional clip position. Setters look up a live voice by id and change its target values for
 * the next Mix; an unknown or ended id is ignored. Ending a voice only sets a flag, whether by
 * Stop or by Mix running off a clip that does not loop, and CollectEnded later removes the entry
 * and drops its clip reference.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {
namespace {
// Voices kept without reallocating: more than the game ever sounds at once.
constexpr size_t cReservedVoices = 64;
// A NaN fails both range tests and then v == v, so it comes out as 0.
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : (v == v ? v : 0.0f));
}
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : mSampleRate(sampleRate > 0 ? sampleRate : 48000) {
    mVoices.reserve(cReservedVoices);
}

AudioMixer::Voice* AudioMixer::Find(int voice) {
    for (Voice& v : mVoices)
        if (v.id == voice && !v.ended) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Start(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, float gain,
                       bool loop) {
    if (!clip || clip->Frames() == 0) return;
    // An id has at most one live voice: the earlier one ends here, though its entry stays until
    // collected.
    Stop(voice);
    double position = std::max(0.0, startSeconds) * clip->SampleRate();
    const double frames = clip->Frames();
    if (position >= frames) {
        if (!loop) return;
        position = std::fmod(position, frames);
    }
    const float g = Clamp01(gain);
    // Both gains start equal, so a new voice is at its level from its first frame instead of
    // ramping up.
    mVoices.push_back({voice, std::move(clip), position, g, g, loop, false, false});
}

void AudioMixer::SetGain(int voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = Clamp01(gain);
}

void AudioMixer::SetPaused(int voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::SetLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) v->ended = true;
}

void AudioMixer::SetMasterGain(float gain) {
    mMasterGain = Clamp01(gain);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    const float invFrames = 1.0f / static_cast<float>(frames);
    for (Voice& v : mVoices) {
        if (v.ended || v.paused) continue;
        const AudioClip& clip = *v.clip;
        // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz mixer moves 0.5 each time.
        const double step = static_cast<double>(clip.SampleRate()) / mSampleRate;
        const double length = clip.Frames();
        const float g0 = v.appliedGain;
        const float dg = (v.gain - g0) * invFrames;
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation between neighbouring clip frames; a looping voice wraps to 0.
            const int f0 = static_cast<int>(v.position);
            const float t = static_cast<float>(v.position - f0);
            int f1 = f0 + 1;
            if (f1 >= clip.Frames()) f1 = v.loop ? 0 : f0;
            // Using i + 1 lands the ramp on the target in the last frame: 0 to 1 over 4 frames
            // gives 0.25, 0.5, 0.75, 1.
            const float g = g0 + dg * static_cast<float>(i + 1);
            for (int c = 0; c < 2; ++c) {
                const float a = clip.Sample(f0, c);
                const float b = clip.Sample(f1, c);
                out[i * 2 + c] += (a + (b - a) * t) * g;
            }
            v.position += step;
            if (v.position >= length) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: 100.5 in a 100-frame clip
                // becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
        }
        v.appliedGain = v.gain;
    }
    const float m0 = mAppliedMaster;
    const float dm = (mMasterGain - m0) * invFrames;
    for (int i = 0; i < frames; ++i) {
        const float m = m0 + dm * static_cast<float>(i + 1);
        // Clipping comes after the master gain: two voices summing to 1.6 at master 0.5 give 0.8
        // and are not cut.
        for (int c = 0; c < 2; ++c) out[i * 2 + c] = std::clamp(out[i * 2 + c] * m, -1.0f, 1.0f);
    }
    mAppliedMaster = mMasterGain;
}

void AudioMixer::CollectEnded() {
    std::erase_if(mVoices, [](const Voice& v) { return v.ended; });
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return !v.ended; }));
}

bool AudioMixer::IsActive(int voice) const {
    const Voice* v = Find(voice);
    return v && !v->ended;
}

}  // namespace eng
