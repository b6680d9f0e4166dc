#pragma once
// Plays one clip drawn at random from an authored list on the audio source of its object. Nothing
// in the game calls it; scene content may bind its operations.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class QVAAudioSourceMultipleClips : public eng::Component {
public:
    static constexpr float cDelaySeconds = 0.4f;  // s, the start delay of PlayDelayed

    std::vector<std::shared_ptr<const eng::AudioClip>> pClips;

    // The index of a clip drawn at random from `count` (an integer of 0 .. count x 1000 - 2, divided
    // by 1000, so the last clip is very slightly less likely); -1 when there is none. The audio
    // manager draws its clips the same way.
    static int RandomClipIndex(int count);

    // Puts a random clip on the source and plays it; nothing with an empty list.
    void Play();
    void PlayDelayed();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying();

private:
    eng::AudioSource* Source();
    // The source with a freshly drawn clip on it, or null when there is nothing to play.
    eng::AudioSource* Loaded();

    eng::Ref<eng::AudioSource> mAudioSource;
    bool mLookedUp = false;
};
