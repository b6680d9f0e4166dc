#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr float cFrame = 1.0f / 60.0f;
constexpr int cRate = 1000;  // Hz: small clips whose samples are easy to reason about

// A clip of constant level `value`, `seconds` long.
std::shared_ptr<AudioClip> Flat(float seconds, float value = 1.0f) {
    return AudioClip::FromSamples("flat", std::vector<float>(static_cast<size_t>(seconds * cRate), value), 1,
                                  cRate);
}

// Hears what the sources ask for, through the real mixer, without a device.
class MixerBackend : public AudioBackend {
public:
    AudioMixer mixer{cRate};
    void StartVoice(int v, std::shared_ptr<const AudioClip> c, double s, float g, bool l) override {
        mixer.Start(v, std::move(c), s, g, l);
    }
    void SetVoiceGain(int v, float g) override { mixer.SetGain(v, g); }
    void SetVoicePaused(int v, bool p) override { mixer.SetPaused(v, p); }
    void SetVoiceLoop(int v, bool l) override { mixer.SetLoop(v, l); }
    void StopVoice(int v) override { mixer.Stop(v); }
    void SetMasterGain(float g) override { mixer.SetMasterGain(g); }
    void Update() override { mixer.CollectEnded(); }
    // Left channel of the next `frames`, after a buffer that settles gain ramps.
    float Level() {
        std::vector<float> settle(64 * 2), out(2);
        mixer.Mix(settle.data(), 64);
        mixer.Mix(out.data(), 1);
        return out[0];
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Audio::SetBackend(&backend);
        Audio::SetMasterVolume(1.0f);
        Audio::SetMuted(false);
        Audio::Attach(loop);
        source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { Audio::SetBackend(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(cFrame);
    }

    MixerBackend backend;
    Scene scene;
    Loop loop{scene};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, DelayedPlayWaitsItsDelayCountingAsPlaying) {
    source->SetClip(Flat(2.0f));
    source->PlayDelayed(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->IsDelayPending());
    Frames(23);  // 23/60 s < 0.4 s
    EXPECT_TRUE(source->IsDelayPending());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(backend.mixer.ActiveVoices(), 0) << "nothing is heard during the delay";
    Frames(1);  // 24/60 s = 0.4 s
    EXPECT_FALSE(source->IsDelayPending());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(backend.mixer.ActiveVoices(), 1);
    Frames(30);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromThere) {
    source->SetClip(Flat(2.0f, 0.5f));
    source->Play();
    Frames(30);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(backend.Level(), 0.0f) << "a paused source is silent";
    Frames(60);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(backend.Level(), 0.5f, 1e-6f);
    Frames(30);
    EXPECT_NEAR(source->Time(), 1.0f, 1e-4f);
    // A delay is held by a pause too.
    source->PlayDelayed(0.1f);
    source->Pause();
    Frames(60);
    EXPECT_TRUE(source->IsDelayPending());
    source->UnPause();
    Frames(6);
    EXPECT_FALSE(source->IsDelayPending());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlayingUntilTheLastEnds) {
    const auto shortClip = Flat(0.25f, 0.25f);
    source->PlayOneShot(shortClip);
    Frames(6);  // 0.1 s
    source->PlayOneShot(shortClip);
    EXPECT_EQ(source->OneShotCount(), 2);
    EXPECT_NEAR(backend.Level(), 0.5f, 1e-6f) << "overlapping one-shots add up";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f) << "one-shots have no main position";
    Frames(9);  // the first is over at 0.25 s
    EXPECT_EQ(source->OneShotCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
    Frames(6);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_FALSE(source->IsPlaying());
    // The fake mixer is not clocked by frames, so the two ended ones still sound there.
    const int before = backend.mixer.ActiveVoices();
    for (int i = 0; i < AudioSource::cMaxOneShots + 3; ++i) source->PlayOneShot(shortClip);
    EXPECT_EQ(source->OneShotCount(), AudioSource::cMaxOneShots);
    EXPECT_EQ(backend.mixer.ActiveVoices(), before + AudioSource::cMaxOneShots)
        << "dropped one-shots stop sounding";
}

TEST_F(AudioSourceTest, StopEndsMainDelayAndOneShotsAndClearsAPause) {
    source->SetClip(Flat(1.0f));
    source->Play();
    source->PlayOneShot(Flat(1.0f));
    Frames(3);
    source->Pause();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(source->Time(), 0.0f);
    Frames(1);
    EXPECT_EQ(backend.mixer.ActiveVoices(), 0);
    source->PlayDelayed(1.0f);
    source->Stop();
    Frames(90);
    EXPECT_FALSE(source->IsPlaying()) << "a stopped delay never starts";
}

TEST_F(AudioSourceTest, LoopingWrapsAndAPlainClipEnds) {
    struct Case {
        bool loop;
        bool playingAfter;
        float timeAfter;
    };
    for (const Case c : {Case{true, true, 0.5f}, Case{false, false, 0.0f}}) {
        source->Stop();
        source->SetClip(Flat(1.0f));
        source->SetLoop(c.loop);
        source->Play();
        Frames(90);  // 1.5 s
        EXPECT_EQ(source->IsPlaying(), c.playingAfter) << c.loop;
        EXPECT_NEAR(source->Time(), c.timeAfter, 1e-4f) << c.loop;
    }
    // Playing again restarts from the beginning; a time set while stopped is where it starts.
    source->SetLoop(false);
    source->SetTime(0.75f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.75f, 1e-6f);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeAndMasterReachWhatIsHeard) {
    source->SetClip(Flat(5.0f, 0.8f));
    source->SetLoop(true);
    source->Play();
    struct Case {
        float volume, master;
        bool muted;
        float heard;
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, 0.8f},  {0.5f, 1.0f, false, 0.4f},
        {0.5f, 0.5f, false, 0.2f},  {2.0f, 1.0f, false, 0.8f},  // volume clamps to 1
        {-1.0f, 1.0f, false, 0.0f}, {1.0f, 1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        source->SetVolume(c.volume);
        Audio::SetMasterVolume(c.master);
        Audio::SetMuted(c.muted);
        EXPECT_NEAR(backend.Level(), c.heard, 1e-5f) << c.volume << " " << c.master << " " << c.muted;
    }
    source->SetVolume(NAN);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, BadRequestsWarnAndDoNothing) {
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("Audio source has no clip to play", LogLevel::Warning));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("One-shot was given no clip", LogLevel::Warning));
    source->SetClip(Flat(1.0f));
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source", LogLevel::Warning));
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating the object stops its sound";
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.0f, 0.0f, 0.0f}, 2, cRate), nullptr);
    EXPECT_TRUE(log.Contains("Audio clip has a bad format", LogLevel::Error));
}

TEST_F(AudioSourceTest, WithoutABackendSourcesKeepTheirState) {
    Audio::SetBackend(nullptr);
    source->SetClip(Flat(1.0f));
    source->Play();
    Frames(30);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(Audio::Listener(), nullptr);
    auto* ear = scene.CreateObject("camera")->AddComponent<AudioListener>();
    EXPECT_EQ(Audio::Listener(), ear);
    ear->SetEnabled(false);
    EXPECT_EQ(Audio::Listener(), nullptr);
}

TEST(AudioMixerTest, ResamplesLoopsAndFreesEndedVoices) {
    // A 500 Hz clip on a 1000 Hz mixer plays each of its frames twice (interpolated).
    const auto ramp = AudioClip::FromSamples("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1, 500);
    AudioMixer mixer(1000);
    mixer.Start(1, ramp, 0.0, 1.0f, false);
    std::vector<float> out(20 * 2);
    mixer.Mix(out.data(), 20);
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(out[static_cast<size_t>(i) * 2], expected[i], 1e-6f) << i;
        EXPECT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]) << "mono is centred";
    }
    EXPECT_FALSE(mixer.IsActive(1));
    mixer.Start(2, ramp, 0.0, 1.0f, true);
    mixer.Mix(out.data(), 20);
    EXPECT_NEAR(out[8 * 2], 0.0f, 1e-6f) << "a loop wraps to its start";
    EXPECT_NEAR(out[10 * 2], 0.2f, 1e-6f);
    EXPECT_TRUE(mixer.IsActive(2));
    mixer.CollectEnded();
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // Starting beyond the end of a plain clip sounds nothing.
    mixer.Start(3, ramp, 10.0, 1.0f, false);
    EXPECT_FALSE(mixer.IsActive(3));
}

TEST(AudioMixerTest, LoudSumsClipAndGainChangesRamp) {
    const auto loud = AudioClip::FromSamples("loud", std::vector<float>(200, 0.9f), 1, 1000);
    AudioMixer mixer(1000);
    mixer.Start(1, loud, 0.0, 1.0f, false);
    mixer.Start(2, loud, 0.0, 1.0f, false);
    std::vector<float> out(10 * 2);
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[0], 1.0f) << "1.8 clipped";
    mixer.Stop(2);
    mixer.SetGain(1, 0.0f);
    mixer.Mix(out.data(), 10);
    EXPECT_GT(out[0], 0.0f) << "the gain falls over the buffer instead of stepping";
    EXPECT_LT(out[0], 0.9f);
    EXPECT_NEAR(out[9 * 2], 0.0f, 1e-6f);
}

}  // namespace
