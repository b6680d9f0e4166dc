#include "game/Audio/VZLAudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

class VZLAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { VZLAudioManager::sReadSoundEffectsSetting = nullptr; }
    void TearDown() override { VZLAudioManager::sReadSoundEffectsSetting = nullptr; }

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

    eng::Scene scene;
    eng::AudioSource* uiSource = nullptr;
    eng::AudioSource* gameModeSource = nullptr;
};

TEST_F(VZLAudioManagerTest, InterfaceSoundsPlayOnTheirSources) {
    VZLAudioManager* manager = MakeManager();
    EXPECT_EQ(VZLAudioManager::instance(), manager);
    manager->PlayUIFX(UIFxType::Swipe);
    manager->PlayUIFX(UIFxType::ProceedButton);
    EXPECT_EQ(uiSource->OneShotCount(), 2);  // one-shots overlap
    EXPECT_EQ(gameModeSource->OneShotCount(), 0);
    manager->PlayUIFX(UIFxType::Success);
    EXPECT_EQ(gameModeSource->OneShotCount(), 1);
    EXPECT_EQ(uiSource->OneShotCount(), 2);
}

TEST_F(VZLAudioManagerTest, NothingPlaysWithSoundEffectsOffOrWithoutAClip) {
    VZLAudioManager::sReadSoundEffectsSetting = [] { return false; };
    VZLAudioManager* off = MakeManager();
    off->PlayUIFX(UIFxType::Swipe);
    off->PlayUIFX(UIFxType::Success);
    EXPECT_EQ(uiSource->OneShotCount() + gameModeSource->OneShotCount(), 0);
    scene.DestroyImmediate(&off->GetGameObject());

    VZLAudioManager::sReadSoundEffectsSetting = nullptr;
    VZLAudioManager* shortList = MakeManager(6);  // clips up to PanelClose only
    shortList->PlayUIFX(UIFxType::Swipe);
    shortList->PlayUIFX(static_cast<UIFxType>(-1));
    EXPECT_EQ(uiSource->OneShotCount(), 0);
    shortList->PlayUIFX(UIFxType::PanelClose);
    EXPECT_EQ(uiSource->OneShotCount(), 1);
}

TEST_F(VZLAudioManagerTest, ASecondManagerRemovesItself) {
    VZLAudioManager* first = MakeManager();
    eng::LogCapture log;
    VZLAudioManager* second = MakeManager();
    eng::Ref<eng::GameObject> secondObj(&second->GetGameObject());
    EXPECT_EQ(VZLAudioManager::instance(), first);
    EXPECT_TRUE(log.Contains("Multiple instances of singleton", eng::LogLevel::Error));
    scene.FlushDestroyed(0.0f);
    EXPECT_FALSE(secondObj);
    EXPECT_EQ(VZLAudioManager::instance(), first);
}

}  // namespace
