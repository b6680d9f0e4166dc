#pragma once
// Eases the volume of the audio source on its object toward a target, a fixed fraction of the gap
// each frame, so a looping sound swells and fades smoothly however abruptly its target changes.
// The easing is per frame, not per second: at 60 frames a second the default closes a quarter of
// the gap each frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class AudioSource;
}

class QVAAudioSource : public eng::Component {
public:
    float pVolumeDamp = 4.0f;  // 1 / pVolumeDamp of the remaining gap is closed each frame

    // The target volume (0..1); the source eases toward it from its current volume.
    void SetVolume(float volume) { mTargetVolume = volume; }
    float TargetVolume() const { return mTargetVolume; }
    // Silent at once, target 0.
    void Initialise();
    // Starts the source unless it is already playing (a paused source counts as not playing).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;

    // The source on the same object, looked up on first use and kept; null (one log line) if none.
    eng::AudioSource* Source();

protected:
    void OnFrame() override;

private:
    float mTargetVolume = 0.0f;  // 0..1
    eng::Ref<eng::AudioSource> mAudioSource;
    bool mLookedUp = false;
    bool mReportedBadDamp = false;
};
