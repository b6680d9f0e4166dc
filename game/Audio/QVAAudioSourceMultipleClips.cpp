/*
 * Plays a randomly chosen clip from a list on the AudioSource of the same object. Play and
 * PlayDelayed both go through Loaded, which picks the clip and sets it on the source; the other
 * calls act on the source directly.
 */
#include "game/Audio/QVAAudioSourceMultipleClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

int QVAAudioSourceMultipleClips::RandomClipIndex(int count) {
    if (count <= 0) return -1;
    // With 3 clips the upper bound is 2999, and 2999 / 1000 is 2, the last index.
    return eng::Random::Range(0, count * 1000 - 1) / 1000;
}

eng::AudioSource* QVAAudioSourceMultipleClips::Source() {
    if (!mLookedUp) {
        mLookedUp = true;
        mAudioSource = GetGameObject().GetComponent<eng::AudioSource>();
        if (!mAudioSource)
            eng::log::Error("audio", "QVAAudioSourceMultipleClips needs an AudioSource on its object");
    }
    return mAudioSource.Get();
}

eng::AudioSource* QVAAudioSourceMultipleClips::Loaded() {
    const int index = RandomClipIndex(static_cast<int>(pClips.size()));
    eng::AudioSource* s = Source();
    // The index is tested first, so an empty list is never indexed. On null the source keeps its
    // former clip and nothing is started.
    if (index < 0 || !s || !pClips[static_cast<size_t>(index)]) return nullptr;
    s->SetClip(pClips[static_cast<size_t>(index)]);
    return s;
}

void QVAAudioSourceMultipleClips::Play() {
    if (eng::AudioSource* s = Loaded()) s->Play();
}

void QVAAudioSourceMultipleClips::PlayDelayed() {
    // The clip is chosen now, not when the delay ends.
    if (eng::AudioSource* s = Loaded()) s->PlayDelayed(cDelaySeconds);
}

void QVAAudioSourceMultipleClips::Pause() {
    if (eng::AudioSource* s = Source()) s->Pause();
}

void QVAAudioSourceMultipleClips::UnPause() {
    if (eng::AudioSource* s = Source()) s->UnPause();
}

void QVAAudioSourceMultipleClips::Stop() {
    if (eng::AudioSource* s = Source()) s->Stop();
}

bool QVAAudioSourceMultipleClips::isPlaying() {
    eng::AudioSource* s = Source();
    return s && s->IsPlaying();
}
