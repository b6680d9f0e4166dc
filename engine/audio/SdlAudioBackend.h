#pragma once
// Sound through an SDL audio device (stereo, 32-bit float) and our own mixer. Until Open succeeds
// it behaves as the null backend, so a machine without a sound card still runs.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int cDefaultSampleRate = 48000;  // Hz
    // Frames per device buffer: 1024 at 48 cHz is 21 ms, about one frame and a bit of latency.
    static constexpr int cDefaultBufferFrames = 1024;

    SdlAudioBackend();
    ~SdlAudioBackend() override;

    // Opens the default output device; logs an error and returns false when there is none.
    bool Open(int sampleRate = cDefaultSampleRate, int bufferFrames = cDefaultBufferFrames);
    void Close();
    bool IsOpen() const;
    int SampleRate() const;  // the device's, once open
    // Voices the mixer still holds (not yet ended).
    int ActiveVoices() const;

    void StartVoice(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, float gain,
                    bool loop) override;
    void SetVoiceGain(int voice, float gain) override;
    void SetVoicePaused(int voice, bool paused) override;
    void SetVoiceLoop(int voice, bool loop) override;
    void StopVoice(int voice) override;
    void SetMasterGain(float gain) override;
    void Update() override;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace eng
