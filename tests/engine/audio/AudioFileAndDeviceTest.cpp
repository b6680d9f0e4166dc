/*
 * Tests loading WAV data into clips and playing clips through the SDL backend. The loading tests
 * build small WAV images in memory, hand them over as a file or as bytes, and compare the float
 * samples by frame and channel; broken input must give a null clip and a log entry. The device
 * test makes an SDL device the Audio backend, plays synthesized clips from a source in a scene,
 * and counts the voices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// A 16-bit PCM WAV file image.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on any
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data header make 36, then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

TEST(AudioClipTest, WavFilesLoadAsFloatSamples) {
    const auto dir = std::filesystem::temp_directory_path() / "ks_audio_clip_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "stereo.wav";
    {
        // Samples alternate between left and right, so six values make three frames. 16384 / 32768
        // gives 0.5, and 32767 comes within 1e-4 of 1. The block closes the file, so everything is
        // written before LoadWav reads it.
        const auto bytes = Wav({16384, -16384, 32767, 0, -32768, 8192}, 2, 22050);
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->Frames(), 3);
    EXPECT_NEAR(clip->Sample(0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(0, 1), -0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(1, 0), 1.0f, 1e-4f);
    EXPECT_NEAR(clip->Sample(2, 0), -1.0f, 1e-4f);
    EXPECT_NEAR(clip->Sample(2, 1), 0.25f, 1e-4f);
    EXPECT_EQ(clip->Sample(3, 0), 0.0f) << "past the end reads silence";
    std::filesystem::remove_all(dir);

    const auto mono = Wav({0, 16384}, 1, 8000);
    const auto fromBytes = AudioClip::FromWavBytes("mono", mono.data(), mono.size());
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_EQ(fromBytes->Channels(), 1);
    EXPECT_NEAR(fromBytes->Sample(1, 1), 0.5f, 1e-4f) << "mono answers on both channels";
}

TEST(AudioClipTest, UnreadableFilesLogAndGiveNoClip) {
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/sound.wav"), nullptr);
    // A valid tag, but the data ends inside the size field that follows.
    const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_EQ(AudioClip::FromWavBytes("junk", junk.data(), junk.size()), nullptr);
    EXPECT_EQ(AudioClip::FromWavBytes("none", nullptr, 0), nullptr);
    EXPECT_GE(log.Count("Audio file"), 3);
}

TEST(SdlAudioBackendTest, OpensTheDummyDeviceAndPlaysVoices) {
    // Has to be set before Open, which is when SDL picks its driver. The dummy driver needs no
    // sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend device;
    if (!device.Open()) GTEST_SKIP() << "no SDL audio driver on this machine";
    EXPECT_GT(device.SampleRate(), 0);
    Audio::SetBackend(&device);
    {
        // The scene gets its own block so that the source is gone before the device closes.
        Scene scene;
        auto* source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(Synth::ToClip("hum", Synth::Tone(Synth::Wave::Sine, 220.0f, 2.0f)));
        source->SetLoop(true);
        source->Play();
        source->PlayOneShot(Synth::ToClip("pip", Synth::Tone(Synth::Wave::Square, 880.0f, 0.1f)));
        EXPECT_EQ(device.ActiveVoices(), 2);
        // Stops the looping clip and the one-shot alike: the count falls from 2 to 0 after an
        // advance of no time.
        source->Stop();
        Audio::Advance(0.0f);
        EXPECT_EQ(device.ActiveVoices(), 0);
    }
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    // The device is a local, so Audio must let go of it before it is destroyed.
    Audio::SetBackend(nullptr);
}

}  // namespace
