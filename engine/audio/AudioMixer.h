#pragma once
// Mixes voices into a stereo float buffer. Pure computation: the SDL backend calls Mix from the
// audio thread and everything else from the main thread, under the device lock. Mix never
// allocates or frees; ended voices are freed by CollectEnded on the main thread.
#include <memory>
#include <vector>

namespace eng {

class AudioClip;

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate);

    void Start(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, float gain, bool loop);
    void SetGain(int voice, float gain);
    void SetPaused(int voice, bool paused);
    void SetLoop(int voice, bool loop);
    void Stop(int voice);
    void SetMasterGain(float gain);

    // Writes `frames` stereo frames (interleaved left, right) over `out`, clipped to -1..+1.
    void Mix(float* out, int frames);
    // Frees the voices that reached their end.
    void CollectEnded();

    int SampleRate() const { return mSampleRate; }
    // Voices not yet ended (paused ones included).
    int ActiveVoices() const;
    bool IsActive(int voice) const;

private:
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        double position;    // clip frames, fractional
        float gain;         // asked gain
        float appliedGain;  // gain at the end of the last mix: changes ramp over one buffer, no clicks
        bool loop;
        bool paused;
        bool ended;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    int mSampleRate;
    float mMasterGain = 1.0f;
    float mAppliedMaster = 1.0f;
    std::vector<Voice> mVoices;
};

}  // namespace eng
