#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/Audio/SoundBank.h"

namespace {

struct Sound {
    std::string name;
    SoundBank::Clip clip;
    bool loops;
};

std::vector<Sound> AllSounds() {
    std::vector<Sound> all = {
        {"music", SoundBank::MusicLoop(), true},          {"wind", SoundBank::WindLoop(), true},
        {"board", SoundBank::UpOnBoardLoop(), true},      {"carve", SoundBank::CarveLoop(), true},
        {"heartbeat", SoundBank::Heartbeat(), false},     {"pop splash", SoundBank::RiderPop(), false},
        {"wipeout", SoundBank::RiderWipeout(), false},    {"kite crash", SoundBank::KiteCrash(), false},
        {"power-up", SoundBank::PowerUp(), false},        {"pip", SoundBank::CountdownPip(), false},
        {"go", SoundBank::CountdownGo(), false},          {"finish", SoundBank::ChallengeFinish(), false},
        {"success", SoundBank::ChallengeSuccess(), false}};
    auto add = [&](const std::string& family, const SoundBank::ClipList& list) {
        for (size_t i = 0; i < list.size(); ++i) all.push_back({family + std::to_string(i), list[i], false});
    };
    add("ui", SoundBank::UIClips());
    add("rider crash", SoundBank::RiderCrash());
    add("pop grunt", SoundBank::GruntsPop());
    add("grab grunt", SoundBank::GruntsGrab());
    add("land grunt", SoundBank::GruntsLand());
    add("frustration grunt", SoundBank::GruntsFrustration());
    add("crash grunt", SoundBank::GruntsCrash());
    add("tutorial success", SoundBank::TutorialSuccess());
    return all;
}

// Audible, never clipping, no click at either end of a one-shot, and no jump where a loop wraps.
TEST(SoundBank, EverySoundIsAudibleCleanAndLoopsJoin) {
    for (const Sound& s : AllSounds()) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.clip, nullptr);
        const auto& samples = s.clip->Samples();
        ASSERT_GT(samples.size(), 100u);
        float peak = 0.0f, largestStep = 0.0f;
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_TRUE(std::isfinite(samples[i]));
            peak = std::max(peak, std::fabs(samples[i]));
            if (i > 0) largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 0.7f);  // headroom: nothing plays at full scale
        if (s.loops) {
            // The wrap from the last sample to the first is no bigger a step than the sound makes itself.
            EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.5f);
        } else {
            EXPECT_LT(std::fabs(samples.front()), 0.02f);
            EXPECT_LT(std::fabs(samples.back()), 0.02f);
        }
    }
}

TEST(SoundBank, OneClipPerInterfaceSoundAndTheSameObjectsOnEveryRequest) {
    const auto first = SoundBank::UIClips();
    EXPECT_EQ(static_cast<int>(first.size()), SoundBank::cNumUIClips);
    EXPECT_EQ(SoundBank::UIClips(), first);
    EXPECT_EQ(SoundBank::GruntsPop(), SoundBank::GruntsPop());
    EXPECT_EQ(SoundBank::MusicLoop(), SoundBank::MusicLoop());
    // The riding loops are long enough that their repeat is not heard as a pattern.
    EXPECT_GE(SoundBank::WindLoop()->LengthSeconds(), 6.0f);
    EXPECT_GE(SoundBank::MusicLoop()->LengthSeconds(), 15.0f);
}

}  // namespace
