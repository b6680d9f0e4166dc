/*
 * Checks the components that drive an AudioSource on the same object: volume easing, playing
 * without a restart, and picking among clips. The fixture supplies one looping source, and each
 * fixture test adds the component it needs. Easing advances only as frames run, so those tests set
 * a target, step the loop and read the volume back from the source itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "game/Audio/QVAAudioSource.h"
#include "game/Audio/QVAAudioSourceMultipleClips.h"

namespace {

// One channel at 1000 samples a second, so the default second is 1000 samples, all 0.5.
std::shared_ptr<eng::AudioClip> Clip(const char* name, float seconds = 1.0f) {
    return eng::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f), 1,
                                       1000);
}

class AudioSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is reached through static calls, so state left by an earlier test is cleared before
        // this loop runs.
        eng::Time::Reset();
        eng::Audio::Attach(loop);
        obj = scene.CreateObject("speaker");
        source = obj->AddComponent<eng::AudioSource>();
        source->SetClip(Clip("loop"));
        source->SetLoop(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
    }

    eng::Scene scene;
    eng::Loop loop{scene};
    eng::GameObject* obj = nullptr;
    eng::AudioSource* source = nullptr;
};

// v += (target - v) / 4 from 0 toward 1: 1/4, then 1/4 + 3/16, then that + 9/64.
TEST_F(AudioSourcesTest, VolumeEasesAQuarterOfTheGapEachFrameAndSnapsOntoTheTarget) {
    auto* eased = obj->AddComponent<QVAAudioSource>();
    eased->Initialise();
    eased->SetVolume(1.0f);
    const float expected[] = {0.25f, 0.4375f, 0.578125f};
    for (float e : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(source->Volume(), e);
    }
    // The gap shrinks to 3/4 each frame; (3/4)^n < 0.0001 from n = 33 on, where it lands exactly.
    Frames(29);
    // 3 + 29 = 32 frames leave a gap of (3/4)^32, about 0.0001005, just too wide to snap; the next
    // frame brings it to about 0.000075.
    EXPECT_LT(source->Volume(), 1.0f);
    Frames(1);
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourcesTest, InitialisedSourceStartsSilentAndPlayDoesNotRestartIt) {
    auto* eased = obj->AddComponent<QVAAudioSource>();
    // A non-zero volume beforehand shows that the silence comes from Initialise.
    source->SetVolume(0.8f);
    eased->Initialise();
    eased->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);
    Frames(30);
    EXPECT_EQ(source->Volume(), 0.0f);
    const float position = source->Time();
    EXPECT_GT(position, 0.0f);
    eased->Play();
    EXPECT_FLOAT_EQ(source->Time(), position);
}

TEST_F(AudioSourcesTest, DampingBelowOneGoesStraightToTheTargetWithOneLogLine) {
    eng::LogCapture log;
    // As a divisor of the gap, 0 has no result, -2 would move from 0 to -0.3, away from 0.6, and
    // 0.5 would overshoot to 1.2.
    for (float damp : {0.0f, -2.0f, 0.5f}) {
        auto* eased = obj->AddComponent<QVAAudioSource>();
        eased->pVolumeDamp = damp;
        eased->Initialise();
        eased->SetVolume(0.6f);
        Frames(2);
        EXPECT_FLOAT_EQ(source->Volume(), 0.6f) << damp;
        // Removed so that the next case's component is the only one driving the shared source.
        scene.DestroyImmediate(eased);
    }
    // One line per component, although each ran for two frames.
    EXPECT_EQ(log.Count("Audio volume damping below 1"), 3);
}

TEST_F(AudioSourcesTest, MultipleClipsPlaysItsOnlyClipAndNothingFromAnEmptyList) {
    auto* multi = obj->AddComponent<QVAAudioSourceMultipleClips>();
    // Stopped first, so a playing source afterwards can only be the work of Play.
    source->Stop();
    multi->Play();
    EXPECT_FALSE(multi->isPlaying());
    auto only = Clip("only");
    multi->pClips = {only};
    for (int i = 0; i < 5; ++i) {
        multi->Play();
        EXPECT_EQ(source->Clip(), only);
        EXPECT_TRUE(multi->isPlaying());
    }
    source->Stop();
    multi->PlayDelayed();
    EXPECT_TRUE(source->IsDelayPending());
}

TEST(RandomClipIndex, StaysInRangeAndReachesEveryClip) {
    EXPECT_EQ(QVAAudioSourceMultipleClips::RandomClipIndex(0), -1);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        const int index = QVAAudioSourceMultipleClips::RandomClipIndex(3);
        // Assertions rather than expectations, because the index is used to write into seen just
        // below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++seen[static_cast<size_t>(index)];
    }
    // An even pick gives about 1000 each with a spread near 26, so 800 leaves ample room for
    // chance.
    for (int count : seen) EXPECT_GT(count, 800);
}

}  // namespace
