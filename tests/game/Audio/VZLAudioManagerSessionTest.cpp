// The audio manager in a running engine: its session loops, one-shots, delayed sounds, pause,
// restart routine and settings, with the game's own synthesised clips.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "game/Audio/AudioTemplates.h"
#include "game/Audio/QVAAudioSource.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVASwipeView.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/UI/SettingsOption.h"

namespace {

class AudioSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pallix::ResetSingletonForNewRun();
        RegisterAudioTemplates();
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{});
    }
    void TearDown() override {
        harness.reset();
        Pallix::ResetSingletonForNewRun();
    }
    // The manager, after one frame so the frame time that its per-frame update reads is 1/60 s.
    VZLAudioManager* Make() {
        eng::Templates::Instantiate(harness->GetScene(), cAudioManagerTemplate);
        harness->Step();
        return VZLAudioManager::instance();
    }
    void Frames(int n) { harness->Step(n); }
    static float Target(const eng::Ref<QVAAudioSource>& loop) { return loop->TargetVolume(); }
    static bool Sounding(const eng::Ref<eng::AudioSource>& s) { return s->IsPlaying(); }

    std::unique_ptr<eng::Harness> harness;
};

TEST_F(AudioSessionTest, RidingLoopsFollowTheRiderAndTheWindComesUpWithTheFlyIn) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    EXPECT_EQ(audio->pWindLoop->Source()->Volume(), 0.0f);
    EXPECT_TRUE(audio->pWindLoop->IsPlaying());
    audio->OnFlyInStarted();
    EXPECT_EQ(Target(audio->pWindLoop), 1.0f);
    audio->UpdateInGameAudio(CharacterState::OnBoard, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(Target(audio->pUpOnBoardLoop), 0.3f);  // pUpOnBoardLoopVolumePerc x 1
    EXPECT_FLOAT_EQ(Target(audio->pCarveLoop), 0.075f);    // pCarveLoopVolumePerc x 0.5
    for (CharacterState airborne :
         {CharacterState::InAir, CharacterState::Crashing, CharacterState::Wipeout}) {
        audio->UpdateInGameAudio(CharacterState::OnBoard, 1.0f, 1.0f);
        audio->UpdateInGameAudio(airborne, 1.0f, 1.0f);
        EXPECT_EQ(Target(audio->pUpOnBoardLoop), 0.0f);
        EXPECT_EQ(Target(audio->pCarveLoop), 0.0f);
    }
    // A pop leaves the loops as they were and splashes once per pop.
    audio->UpdateInGameAudio(CharacterState::OnBoard, 0.5f, 0.0f);
    const int before = audio->pRiderSpotsFX->OneShotCount();  // the crash above sounds there too
    audio->UpdateInGameAudio(CharacterState::Popping, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Target(audio->pUpOnBoardLoop), 0.15f);
    EXPECT_EQ(audio->pRiderSpotsFX->OneShotCount(), before + 1);
    audio->UpdateInGameAudio(CharacterState::Popping, 1.0f, 1.0f);
    EXPECT_EQ(audio->pRiderSpotsFX->OneShotCount(), before + 1);
}

// The three delayed sounds share one timer: while one is pending nothing else is armed.
TEST_F(AudioSessionTest, DelayedSoundsShareOneTimer) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    // Five seconds on the board make the next kite crash audible.
    for (int i = 0; i < 310; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    audio->OnGrabStarted();
    EXPECT_FLOAT_EQ(audio->DelayTimer(), 0.4f);
    audio->OnKiteTerrainCollision();  // heard, but its frustration grunt cannot be armed
    EXPECT_EQ(audio->pKiteSpotsFX->OneShotCount(), 1);
    // 0.4 s in the air at 60 frames a second: the grab grunt is due in the 24th frame.
    for (int i = 0; i < 23; ++i) audio->UpdateInGameAudio(CharacterState::InAir, 0.0f, 0.0f);
    EXPECT_EQ(audio->pRiderGruntsFX->OneShotCount(), 0);
    audio->UpdateInGameAudio(CharacterState::InAir, 0.0f, 0.0f);
    EXPECT_EQ(audio->pRiderGruntsFX->OneShotCount(), 1);
    // Nothing else was pending: no frustration grunt follows.
    for (int i = 0; i < 60; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    EXPECT_EQ(audio->pRiderGruntsFX->OneShotCount(), 1);
    // A success cancels a pending frustration grunt and celebrates 0.5 s later.
    for (int i = 0; i < 310; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    audio->OnKiteTerrainCollision();
    audio->OnChallengeSuccess();
    for (int i = 0; i < 29; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    EXPECT_EQ(audio->pGameModeFX->OneShotCount(), 0);
    audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    EXPECT_EQ(audio->pGameModeFX->OneShotCount(), 1);
    EXPECT_EQ(audio->pRiderGruntsFX->OneShotCount(), 1);  // the frustration grunt never played
}

TEST_F(AudioSessionTest, AKiteCrashInTheFirstFiveSecondsOfRidingIsSilent) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    for (int i = 0; i < 60; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    audio->OnKiteTerrainCollision();
    EXPECT_EQ(audio->pKiteSpotsFX->OneShotCount(), 0);
    EXPECT_LE(audio->DelayTimer(), 0.0f);  // and no grunt was armed
}

// The pager, the 3-2-1-go and the kite only raise their events: the manager in use plays the sounds, a
// duplicate that removes itself adds none, and once the manager is gone the events reach nothing.
TEST_F(AudioSessionTest, PlaysTheSwipeAndTheKiteCrashOnTheirEventsWhileInUse) {
    VZLAudioManager* audio = Make();
    eng::Templates::Instantiate(harness->GetScene(), cAudioManagerTemplate);  // a duplicate
    harness->Step();
    ASSERT_EQ(VZLAudioManager::instance(), audio);
    audio->InitialiseInGameAudio();
    // Five seconds on the board make the next kite crash audible.
    for (int i = 0; i < 310; ++i) audio->UpdateInGameAudio(CharacterState::OnBoard, 0.0f, 0.0f);
    const int uiBefore = audio->pUIFxSource->OneShotCount();
    QVASwipeView::OnSwipe.Raise(100);
    KiteManager::KiteCollidedWithTerrain.Raise("Tag_Sea");
    EXPECT_EQ(audio->pUIFxSource->OneShotCount(), uiBefore + 1);
    EXPECT_EQ(audio->pKiteSpotsFX->OneShotCount(), 1);
    const int gameModeBefore = audio->pGameModeFX->OneShotCount();
    QVA321Go::CountShown.Raise(3);  // a pip
    QVA321Go::CountShown.Raise(0);  // the go
    EXPECT_EQ(audio->pGameModeFX->OneShotCount(), gameModeBefore + 2);

    harness->GetScene().DestroyImmediate(&audio->GetTransform().Root().GetGameObject());
    ASSERT_EQ(VZLAudioManager::instance(), nullptr);
    EXPECT_EQ(QVASwipeView::OnSwipe.Count(), 0);
    EXPECT_EQ(KiteManager::KiteCollidedWithTerrain.Count(), 0);
    EXPECT_EQ(QVA321Go::CountShown.Count(), 0);
}

TEST_F(AudioSessionTest, PausingTwiceAndResumingOnceLeavesTheSessionRunning) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    audio->OnPauseGame();
    audio->OnPauseGame();
    EXPECT_TRUE(audio->AudioPaused());
    EXPECT_TRUE(audio->pWindLoop->Source()->IsPaused());
    audio->PlayUIFX(UIFxType::ProceedButton);  // the pause menu's sounds still play
    EXPECT_EQ(audio->pUIFxSource->OneShotCount(), 1);
    audio->OnResumeGame();
    EXPECT_FALSE(audio->AudioPaused());
    EXPECT_FALSE(audio->pWindLoop->Source()->IsPaused());
    EXPECT_TRUE(audio->pWindLoop->IsPlaying());
}

TEST_F(AudioSessionTest, RestartSilencesAtOnceAndBringsTheLoopsBackHalfASecondLater) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    audio->OnFlyInStarted();
    audio->OnRestart();
    EXPECT_FALSE(audio->pWindLoop->IsPlaying());
    Frames(29);  // 0.48 s
    EXPECT_FALSE(audio->pWindLoop->IsPlaying());
    Frames(2);
    EXPECT_TRUE(audio->pWindLoop->IsPlaying());
    EXPECT_EQ(Target(audio->pWindLoop), 1.0f);
    EXPECT_FALSE(audio->RestartRunning());
}

// A restart still waiting when the session is torn down, or when another restart begins, must not
// bring a session's loops back on its own later.
TEST_F(AudioSessionTest, ARestartIsCancelledByTeardownAndReplacedByANewRestart) {
    VZLAudioManager* audio = Make();
    audio->InitialiseInGameAudio();
    audio->OnRestart();
    Frames(10);
    audio->CancelRestart();
    audio->CleanupInGameAudio();
    Frames(40);
    EXPECT_FALSE(audio->pWindLoop->IsPlaying());

    audio->InitialiseInGameAudio();
    audio->OnRestart();
    Frames(20);
    audio->OnRestart();  // the second one counts its own half second
    Frames(15);
    EXPECT_FALSE(audio->pWindLoop->IsPlaying());  // the first would have ended by now
    Frames(20);
    EXPECT_TRUE(audio->pWindLoop->IsPlaying());
}

TEST_F(AudioSessionTest, SoundEffectsOffAtStartGateEveryPlayUntilSwitchedOn) {
    ProfilePrefs::SetBool("StoredSettings", true);
    ProfilePrefs::SetBool("SoundSetting", false);
    ProfilePrefs::SetBool("MusicSetting", true);
    VZLAudioManager* audio = Make();
    EXPECT_FALSE(audio->SoundEffectsOn());
    audio->InitialiseInGameAudio();
    audio->OnFlyInStarted();
    audio->UpdateInGameAudio(CharacterState::OnBoard, 1.0f, 1.0f);
    audio->OnPopStarted();
    audio->OnJumpLanded();
    audio->OnWipeout();
    audio->LoadingStarted();
    Frames(2);
    EXPECT_EQ(Target(audio->pWindLoop), 0.0f);
    EXPECT_EQ(Target(audio->pUpOnBoardLoop), 0.0f);
    EXPECT_FALSE(Sounding(audio->pRiderGruntsFX));
    EXPECT_FALSE(Sounding(audio->pRiderSpotsFX));
    EXPECT_FALSE(Sounding(audio->pHeartbeatFX));
    EXPECT_EQ(audio->pUIFxSource->Volume(), 1.0f);  // the authored volumes stay until the switch acts

    SettingsOption::UserSettingChanged.Raise(UserSetting::SoundEffects, true, false);
    EXPECT_EQ(Target(audio->pWindLoop), 1.0f);
    Frames(1);
    EXPECT_TRUE(Sounding(audio->pHeartbeatFX));  // still wanted while the session loads
    SettingsOption::UserSettingChanged.Raise(UserSetting::SoundEffects, false, false);
    EXPECT_EQ(audio->pGameModeFX->Volume(), 0.0f);
    EXPECT_EQ(Target(audio->pWindLoop), 0.0f);
    // The music follows its own switch wherever the player is.
    audio->PlayMusic();
    EXPECT_TRUE(Sounding(audio->pMusicSource));
    SettingsOption::UserSettingChanged.Raise(UserSetting::Music, false, true);
    EXPECT_FALSE(Sounding(audio->pMusicSource));
}

TEST_F(AudioSessionTest, EmptyClipListsPlayNothing) {
    VZLAudioManager* audio = Make();
    audio->pGruntsPop.clear();
    audio->pRiderCrash.clear();
    audio->pGruntsFrustration.clear();
    audio->InitialiseInGameAudio();
    audio->OnPopStarted();
    audio->UpdateInGameAudio(CharacterState::Crashing, 0.0f, 0.0f);
    EXPECT_EQ(audio->pRiderGruntsFX->OneShotCount(), 0);
    EXPECT_EQ(audio->pRiderSpotsFX->OneShotCount(), 0);
    audio->pUIClips.clear();
    audio->PlayUIFX(UIFxType::ProceedButton);
    EXPECT_EQ(audio->pUIFxSource->OneShotCount(), 0);
}

TEST_F(AudioSessionTest, TheInstanceIsClearedWhenTheManagerInUseGoes) {
    VZLAudioManager* audio = Make();
    ASSERT_NE(audio, nullptr);
    harness->GetScene().DestroyImmediate(&audio->GetTransform().Root().GetGameObject());
    EXPECT_EQ(VZLAudioManager::instance(), nullptr);
    // Callers cope with none: a new manager takes over.
    EXPECT_NE(Make(), nullptr);
}

}  // namespace
