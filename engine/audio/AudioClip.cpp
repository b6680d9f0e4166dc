/*
 * Turns WAV data or ready-made samples into clips of interleaved floats. Loading from a path and
 * from memory both go through one decoder, which hands its result to the same format check that
 * generated samples pass. Failures are logged and return null, and a build without SDL fails that
 * way for every WAV.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

#if KS_HAVE_SDL2
#include <SDL2/SDL.h>
#endif

namespace eng {
namespace {
// Highest rate we accept from a file or a generator (Hz): well above any real recording.
constexpr int cMaxSampleRate = 384000;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate) {
    // The channel count is tested first, so the remainder below never divides by zero. Samples
    // must form whole frames: 7 samples in stereo are refused.
    if (channels < 1 || channels > cMaxChannels || sampleRate <= 0 || sampleRate > cMaxSampleRate ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        log::Error("audio", "Audio clip has a bad format");
        return nullptr;
    }
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= Frames()) return 0.0f;
    // A mono clip answers with its one channel whatever is asked for; otherwise 0 or less reads
    // the first channel and anything above reads the second.
    const int c = mChannels == 1 ? 0 : (channel <= 0 ? 0 : 1);
    // Frames are interleaved: in stereo, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
    return mSamples[static_cast<size_t>(frame * mChannels + c)];
}

#if KS_HAVE_SDL2

namespace {
std::shared_ptr<AudioClip> Decode(std::string name, SDL_RWops* rw) {
    if (!rw) {
        log::Error("audio", "Audio file could not be opened");
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too, so it must not be closed again here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        log::Error("audio", "Audio file is not a readable WAV");
        return nullptr;
    }
    // More than two channels are mixed down to two. The rate is the same on both sides of the
    // stream, so only sample format and channel count change.
    const int channels = spec.channels >= 2 ? 2 : 1;
    std::vector<float> samples;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels), spec.freq);
    // The flush makes the stream convert what it still holds back; without it the end of the sound
    // could be missing.
    bool ok = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got =
            SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
        ok = got >= 0;
        // Trims to the bytes really delivered, which may be fewer than were asked for.
        if (ok) samples.resize(static_cast<size_t>(got) / sizeof(float));
    }
    if (stream) SDL_FreeAudioStream(stream);
    // Freed before the result is tested, so a failed conversion does not leak it.
    SDL_FreeWAV(buffer);
    if (!ok) {
        log::Error("audio", "Audio file could not be converted");
        return nullptr;
    }
    // Drops a partial last frame, which FromSamples would refuse: 7 floats in stereo become 6.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return AudioClip::FromSamples(std::move(name), std::move(samples), channels, spec.freq);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    return Decode(path, SDL_RWFromFile(path.c_str(), "rb"));
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const void* data, size_t size) {
    // SDL takes the size as an int, so anything above the largest 32-bit int is turned away before
    // the cast.
    if (!data || size == 0 || size > 0x7fffffffu) {
        log::Error("audio", "Audio file is not a readable WAV");
        return nullptr;
    }
    // SDL reads straight from the caller's memory, which has to stay valid only until this call
    // returns.
    return Decode(std::move(name), SDL_RWFromConstMem(data, static_cast<int>(size)));
}

#else

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string&) {
    log::Error("audio", "Built without SDL: WAV files cannot be read");
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string, const void*, size_t) {
    log::Error("audio", "Built without SDL: WAV files cannot be read");
    return nullptr;
}

#endif

}  // namespace eng
