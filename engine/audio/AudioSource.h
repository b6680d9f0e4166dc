#pragma once
// A sound player on an object: one main playback (its clip, looping or not), any number of
// overlapping one-shots up to a cap, and a delayed start. Pause holds everything at its position
// and UnPause goes on from there. The state lives here and moves with the Audio clock; the backend
// only makes it heard.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
public:
    // One-shots sounding at once on one source; a further one drops the oldest.
    static constexpr int cMaxOneShots = 8;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return mClip; }
    // A new clip stops the main playback (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return mVolume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);

    // Starts the clip from the beginning (or from the time set while stopped); a playing clip
    // restarts, a pending delay is dropped, and a pause ends. Ignored, with a warning, without a
    // clip or on a disabled source.
    void Play();
    // Play after `seconds` of audio time. While waiting the source counts as playing.
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever sounds, at `volumeScale` times the source's volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Holds the main playback, the delay and the one-shots where they are.
    void Pause();
    void UnPause();
    // Ends the main playback, the delay and every one-shot; clears a pause.
    void Stop();

    // Something sounds or waits to: the main playback, a pending delay or a one-shot; not while
    // paused.
    bool IsPlaying() const;
    bool IsPaused() const { return mPaused; }
    bool IsDelayPending() const { return mDelay >= 0.0; }
    int OneShotCount() const { return static_cast<int>(mOneShots.size()); }
    // Position of the main playback in seconds (its paused position while paused); 0 when stopped.
    float Time() const;
    // Moves the main playback there; while stopped it is where the next Play starts.
    void SetTime(float seconds);

protected:
    void OnDisable() override;

private:
    friend class Audio;
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // s
        float volumeScale = 1.0f;
    };
    // A source plays a clip only while active and enabled; false, with one warning, otherwise.
    bool CanPlay(const AudioClip* clip, const char* noClipText) const;
    void Advance(double seconds);
    void StartMain(double position);
    void StopMain();
    float GainOf(const Voice& v) const;
    void PushGains();

    std::shared_ptr<const AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    bool mPaused = false;
    bool mHasMain = false;
    Voice mMain;
    double mDelay = -1.0;          // s left before the main playback starts; negative: none
    double mStartAt = 0.0;         // s into the clip where the next Play starts
    std::vector<Voice> mOneShots;  // oldest first
};

}  // namespace eng
