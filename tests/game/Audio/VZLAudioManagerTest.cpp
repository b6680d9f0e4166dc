/*
 * Checks which audio source each interface sound reaches, when sounds are muted, and what happens
 * with missing clips or a second manager. Each test builds its manager in a live scene through
 * MakeManager and then compares the one-shot counts of the two sources. Preferences have to be
 * written before MakeManager runs, and a later call repoints both source pointers to the newest
 * manager's sources.
 */
#include "game/Audio/VZLAudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/Shared/Pallix.h"

namespace {

class VZLAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Pallix::ResetSingletonForNewRun(); }
    void TearDown() override {
        scene.DestroyAll();
        Pallix::ResetSingletonForNewRun();
        // Runs while the data folder still exists, because the fixture's members are destroyed
        // only after TearDown.
        eng::Prefs::Close();
    }

    // A manager with one short clip per interface sound up to `clipCount`.
    VZLAudioManager* MakeManager(int clipCount = 14) {
        eng::GameObject* obj = scene.CreateObject("AudioManager");
        uiSource = obj->AddComponent<eng::AudioSource>();
        gameModeSource =
            scene.CreateObject("GameModeFX", &obj->GetTransform())->AddComponent<eng::AudioSource>();
        scene.BeginBuild();  // authored fields are set before creation, as a template would
        auto* manager = obj->AddComponent<VZLAudioManager>();
        manager->pUIFxSource = uiSource;
        manager->pGameModeFX = gameModeSource;
        for (int i = 0; i < clipCount; ++i)
            manager->pUIClips.push_back(
                eng::AudioClip::FromSamples("fx", std::vector<float>(64, 0.1f), 1, 8000));
        scene.EndBuild();
        return manager;
    }

    eng::ScopedDataFolder data;  // first member: removed last
    eng::Scene scene;
    eng::AudioSource* uiSource = nullptr;
    eng::AudioSource* gameModeSource = nullptr;
};

TEST_F(VZLAudioManagerTest, InterfaceSoundsPlayOnTheirSources) {
    VZLAudioManager* manager = MakeManager();  // a first run: nothing stored, sounds on
    EXPECT_EQ(VZLAudioManager::instance(), manager);
    EXPECT_TRUE(manager->SoundEffectsOn());
    manager->PlayUIFX(UIFxType::Swipe);
    manager->PlayUIFX(UIFxType::ProceedButton);
    EXPECT_EQ(uiSource->OneShotCount(), 2);  // one-shots overlap
    EXPECT_EQ(gameModeSource->OneShotCount(), 0);
    manager->PlayUIFX(UIFxType::Success);
    EXPECT_EQ(gameModeSource->OneShotCount(), 1);
    EXPECT_EQ(uiSource->OneShotCount(), 2);
}

TEST_F(VZLAudioManagerTest, TheStoredSoundSettingGatesEverySound) {
    // The last row stores sound off but no StoredSettings mark, so the off value is ignored and
    // sounds stay on.
    struct Case {
        bool stored, soundOn, expectOn;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        // Clears the StoredSettings mark of the rows before, which would otherwise make the last
        // row read as stored.
        eng::Prefs::DeleteAll();
        if (c.stored) eng::Prefs::SetInt("StoredSettings", 1);
        eng::Prefs::SetInt("SoundSetting", c.soundOn ? 1 : 0);
        VZLAudioManager* manager = MakeManager();
        EXPECT_EQ(manager->SoundEffectsOn(), c.expectOn);
        manager->PlayUIFX(UIFxType::Swipe);
        manager->PlayUIFX(UIFxType::Success);
        // Swipe and Success go to different sources, so a sum of 2 is one on each, and 0 shows
        // both are gated.
        EXPECT_EQ(uiSource->OneShotCount() + gameModeSource->OneShotCount(), c.expectOn ? 2 : 0);
        // Destroyed at once so the next row's manager is not a duplicate; the game mode source is
        // a child and goes with it.
        scene.DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(VZLAudioManagerTest, ATypeWithoutAClipPlaysNothing) {
    VZLAudioManager* shortList = MakeManager(6);  // clips up to PanelClose only
    shortList->PlayUIFX(UIFxType::Swipe);
    shortList->PlayUIFX(static_cast<UIFxType>(-1));
    EXPECT_EQ(uiSource->OneShotCount(), 0);
    // Six clips fill indices 0 to 5, so this is the last type that still has one.
    shortList->PlayUIFX(UIFxType::PanelClose);
    EXPECT_EQ(uiSource->OneShotCount(), 1);
}

TEST_F(VZLAudioManagerTest, ASecondManagerRemovesItself) {
    VZLAudioManager* first = MakeManager();
    eng::LogCapture log;
    VZLAudioManager* second = MakeManager();
    // The reference turns false once the object is destroyed, where the raw pointer would dangle.
    eng::Ref<eng::GameObject> secondObj(&second->GetGameObject());
    EXPECT_EQ(VZLAudioManager::instance(), first);
    EXPECT_TRUE(log.Contains("Multiple instances of singleton", eng::LogLevel::Error));
    // The duplicate's removal is deferred, so it takes this flush to carry it out.
    scene.FlushDestroyed(0.0f);
    EXPECT_FALSE(secondObj);
    // Checked again because destroying the duplicate must not clear the first manager's
    // registration.
    EXPECT_EQ(VZLAudioManager::instance(), first);
}

}  // namespace
