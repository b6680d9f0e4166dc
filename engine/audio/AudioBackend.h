#pragma once
// Where sound goes. Sources keep their own playing state and tell the backend about each voice
// (a main playback or a one-shot) as it starts, changes and stops; the backend only makes it
// heard. The null backend hears nothing, so headless runs behave exactly like windowed ones.
#include <memory>

namespace eng {

class AudioClip;

class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend();  // leaves Audio with no backend if it was the current one
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // `voice` ids are unique for the run. `startSeconds` skips into the clip; `gain` is 0..1.
    virtual void StartVoice(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, float gain,
                            bool loop) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    virtual void SetVoiceLoop(int voice, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    // Gain over everything (master volume, 0 when muted).
    virtual void SetMasterGain(float gain) = 0;
    // Once per frame on the main thread: tidy voices that have ended.
    virtual void Update() {}
};

class NullAudioBackend : public AudioBackend {
public:
    void StartVoice(int, std::shared_ptr<const AudioClip>, double, float, bool) override {}
    void SetVoiceGain(int, float) override {}
    void SetVoicePaused(int, bool) override {}
    void SetVoiceLoop(int, bool) override {}
    void StopVoice(int) override {}
    void SetMasterGain(float) override {}
};

}  // namespace eng
