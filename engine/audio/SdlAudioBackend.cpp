/*
 * Connects voice calls to an AudioMixer that SDL's audio thread runs through a callback. Both
 * sides touch the same mixer, so voice calls go through Locked, which holds the callback off and
 * does nothing while no device is open. Open starts the SDL audio subsystem, opens the device
 * paused, makes the mixer and only then lets the device run; Close shuts the device, then the
 * subsystem. Without KS_HAVE_SDL2, Open logs an error and returns false, and voice calls do
 * nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#if KS_HAVE_SDL2
#include <SDL2/SDL.h>
#endif

namespace eng {

#if KS_HAVE_SDL2

struct SdlAudioBackend::Impl {
    SDL_AudioDeviceID device = 0;
    // Set once this object has started SDL audio, so Close releases it once and a retried Open
    // does not start it twice.
    bool subsystem = false;
    std::unique_ptr<AudioMixer> mixer;
    float masterGain = 1.0f;

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
        self->mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }
    // Runs fn on the mixer with the audio thread held off; nothing when closed.
    template <class Fn>
    void Locked(Fn&& fn) {
        if (!device) return;
        SDL_LockAudioDevice(device);
        fn(*mixer);
        SDL_UnlockAudioDevice(device);
    }
};

SdlAudioBackend::SdlAudioBackend() : mImpl(std::make_unique<Impl>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The device must be gone before Impl is freed, because its callback uses the Impl pointer and
    // the mixer.
    Close();
}

bool SdlAudioBackend::Open(int sampleRate, int bufferFrames) {
    if (mImpl->device) return true;
    if (!mImpl->subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Error("audio", "Audio device could not be opened");
            return false;
        }
        mImpl->subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate > 0 ? sampleRate : cDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // The range is checked before narrowing to Uint16, where 65600 would wrap to 64; sizes outside
    // it take the default.
    want.samples =
        static_cast<Uint16>(bufferFrames >= 64 && bufferFrames <= 8192 ? bufferFrames : cDefaultBufferFrames);
    want.callback = &Impl::Callback;
    want.userdata = mImpl.get();
    SDL_AudioSpec have{};
    // The mixer adapts to any rate; format and channels must be what it writes. The device opens
    // paused, so the mixer can be made after it and before its thread first calls back.
    mImpl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!mImpl->device) {
        log::Error("audio", "Audio device could not be opened");
        return false;
    }
    // SDL may have granted another rate than asked, and the mixer must resample to the real one.
    mImpl->mixer = std::make_unique<AudioMixer>(have.freq);
    // A master gain set before Open was only stored, so the new mixer takes it over here.
    mImpl->mixer->SetMasterGain(mImpl->masterGain);
    SDL_PauseAudioDevice(mImpl->device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    // Closing the device ends its callbacks, so it comes before shutting down the subsystem.
    if (mImpl->device) SDL_CloseAudioDevice(mImpl->device);
    mImpl->device = 0;
    if (mImpl->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mImpl->subsystem = false;
}

bool SdlAudioBackend::IsOpen() const {
    return mImpl->device != 0;
}

int SdlAudioBackend::SampleRate() const {
    return mImpl->mixer ? mImpl->mixer->SampleRate() : 0;
}

int SdlAudioBackend::ActiveVoices() const {
    int n = 0;
    const_cast<Impl&>(*mImpl).Locked([&](AudioMixer& m) { n = m.ActiveVoices(); });
    return n;
}

void SdlAudioBackend::StartVoice(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds,
                                 float gain, bool loop) {
    mImpl->Locked([&](AudioMixer& m) { m.Start(voice, std::move(clip), startSeconds, gain, loop); });
}

void SdlAudioBackend::SetVoiceGain(int voice, float gain) {
    mImpl->Locked([&](AudioMixer& m) { m.SetGain(voice, gain); });
}

void SdlAudioBackend::SetVoicePaused(int voice, bool paused) {
    mImpl->Locked([&](AudioMixer& m) { m.SetPaused(voice, paused); });
}

void SdlAudioBackend::SetVoiceLoop(int voice, bool loop) {
    mImpl->Locked([&](AudioMixer& m) { m.SetLoop(voice, loop); });
}

void SdlAudioBackend::StopVoice(int voice) {
    mImpl->Locked([&](AudioMixer& m) { m.Stop(voice); });
}

void SdlAudioBackend::SetMasterGain(float gain) {
    mImpl->masterGain = gain;
    mImpl->Locked([&](AudioMixer& m) { m.SetMasterGain(gain); });
}

void SdlAudioBackend::Update() {
    // Dropping a voice may free its clip, which is done here rather than in the audio callback.
    mImpl->Locked([](AudioMixer& m) { m.CollectEnded(); });
}

#else

// Empty, but make_unique and the destructor need a complete type.
struct SdlAudioBackend::Impl {};
SdlAudioBackend::SdlAudioBackend() : mImpl(std::make_unique<Impl>()) {}
SdlAudioBackend::~SdlAudioBackend() = default;
bool SdlAudioBackend::Open(int, int) {
    log::Error("audio", "Audio device could not be opened");
    return false;
}
void SdlAudioBackend::Close() {}
bool SdlAudioBackend::IsOpen() const {
    return false;
}
int SdlAudioBackend::SampleRate() const {
    return 0;
}
int SdlAudioBackend::ActiveVoices() const {
    return 0;
}
void SdlAudioBackend::StartVoice(int, std::shared_ptr<const AudioClip>, double, float, bool) {}
void SdlAudioBackend::SetVoiceGain(int, float) {}
void SdlAudioBackend::SetVoicePaused(int, bool) {}
void SdlAudioBackend::SetVoiceLoop(int, bool) {}
void SdlAudioBackend::StopVoice(int) {}
void SdlAudioBackend::SetMasterGain(float) {}

#endif

}  // namespace eng
