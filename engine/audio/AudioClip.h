#pragma once
// Sound samples, made once and then only read (the mixer reads them from the audio thread).
// Samples are 32-bit floats from -1 to +1, interleaved when there are two channels.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int cMaxChannels = 2;

    // A clip from generated samples (mono or stereo). Bad parameters log an error and give null.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate);
    // A clip from a WAV file or its bytes (any format SDL reads; more than two channels are mixed
    // down to stereo). A missing or unreadable file logs an error and gives null.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const void* data, size_t size);

    const std::string& Name() const { return mName; }
    int Channels() const { return mChannels; }
    int SampleRate() const { return mSampleRate; }  // frames per second
    int Frames() const { return static_cast<int>(mSamples.size()) / mChannels; }
    float LengthSeconds() const { return static_cast<float>(Frames()) / static_cast<float>(mSampleRate); }
    const std::vector<float>& Samples() const { return mSamples; }
    // Sample of `frame` on `channel` (a mono clip answers the same on both); 0 out of range.
    float Sample(int frame, int channel) const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
        : mName(std::move(name)),
          mSamples(std::move(samples)),
          mChannels(channels),
          mSampleRate(sampleRate) {}

    std::string mName;
    std::vector<float> mSamples;
    int mChannels;
    int mSampleRate;
};

}  // namespace eng
