#pragma once
// The game's one audio manager, on an authored object kept for the whole run. It plays the menu
// music, the interface sounds, the three in-game loops (wind, riding, carving) driven each frame by
// the rider's state and speeds, the rider's, kite's and game modes' one-shots, and a heartbeat while
// a session loads or a power-up runs. It follows the music and sound-effect settings: read from the
// profile at creation, then from the settings screen's change event. The manager in use also hears
// the pager's swipes and the kite's crashes through their events, so neither has to know of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Tasks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Audio/UIFxType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/InterfaceSoundEvents.h"
#include "game/Types/UserSetting.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class QVAAudioSource;

class VZLAudioManager : public eng::Component {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    using ClipList = std::vector<Clip>;

    static constexpr float cDelayedGruntSeconds = 0.4f;        // s from a grab or kite crash to its grunt
    static constexpr float cDelayedCelebrationSeconds = 0.5f;  // s from a success to its celebration
    static constexpr float cKiteCrashQuietSeconds = 5.0f;      // s of riding between kite-crash sounds
    static constexpr float cRestartQuietSeconds = 0.5f;        // s the restart leaves the session silent

    // The manager in use: the first one created; cleared when that one is destroyed. Callers cope
    // with none (the run is ending).
    static VZLAudioManager* instance() { return sInstance.Get(); }

    // --- Authored ---
    eng::Ref<eng::AudioSource> pUIFxSource;   // interface sounds
    eng::Ref<eng::AudioSource> pMusicSource;  // menu music (its clip and looping are authored)
    ClipList pUIClips;                        // indexed by UIFxType
    eng::Ref<QVAAudioSource> pWindLoop, pUpOnBoardLoop, pCarveLoop;  // in-game loops (looping clips)
    eng::Ref<eng::AudioSource> pRiderGruntsFX;                       // rider's grunts
    eng::Ref<eng::AudioSource> pRiderSpotsFX;                        // rider's splashes, wipeout and crashes
    eng::Ref<eng::AudioSource> pKiteSpotsFX;                         // kite crash
    eng::Ref<eng::AudioSource> pHeartbeatFX;                         // heartbeat (short, not looping)
    eng::Ref<eng::AudioSource> pGameModeFX;  // game-mode sounds and the Success interface sound
    Clip pPowerUp, pCountdownPip, pCountdownGo, pChallengeFinish, pChallengeSuccess, pKiteCrash, pRiderPop,
        pRiderWipeout;
    ClipList pRiderCrash, pGruntsPop, pGruntsGrab, pGruntsLand, pGruntsFrustration;
    ClipList pGruntsCrash, pTutorialSuccess;  // authored; no sound path plays them
    float pUpOnBoardLoopVolumePerc = 0.3f;    // riding-loop volume at full board speed
    float pCarveLoopVolumePerc = 0.15f;       // carving-loop volume at full carving speed

    // --- Menus and loading ---
    void PlayMusic();
    void StopMusic();
    void StopCrowdUIFX();
    void PlayUIFX(UIFxType fxType);
    void LoadingStarted() { mPlayHeartBeat = true; }
    void LoadingFinished() { mPlayHeartBeat = false; }

    // --- Session ---
    void InitialiseInGameAudio();
    void CleanupInGameAudio();
    void UpdateInGameAudio(CharacterState characterState, float normalisedBoardSpeed,
                           float normalisedCarveSpeed);
    void OnFlyInStarted();
    void OnPauseGame();
    void OnResumeGame();
    // Silences the session at once and brings the loops back 0.5 s later (a challenge or lesson restart).
    void OnRestart();
    // Drops a restart still waiting to bring the loops back: the session is being torn down.
    void CancelRestart();

    // --- Rider and kite ---
    void OnPopStarted();
    void OnGrabStarted();
    void OnJumpLanded();
    void OnWipeout();
    void OnRiderTerrainCollision();
    void OnKiteTerrainCollision();

    // --- Challenges and lessons ---
    void OnChallengePip();
    void OnChallengeGo();
    void OnChallengeFinish();
    void OnPowerUpStarted();
    void OnPowerUpFinished();
    void OnChallengeSuccess();
    void OnTutorialSuccess();
    void OnTutorialReplayPaused();
    void OnTutorialReplayResumed();

    // --- State, for the settings screens and tests ---
    bool MusicOn() const { return mMusicOn; }
    bool SoundEffectsOn() const { return mSfxOn; }
    bool AudioPaused() const { return mAudioPaused; }
    bool HeartbeatWanted() const { return mPlayHeartBeat; }
    float DelayTimer() const { return mDelayTimer; }
    bool RestartRunning() const { return eng::TaskRunner::IsRunning(mRestartTask); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void HandleUserSettingChanged(UserSetting theSetting, bool isOn, bool fromOutGame);
    void HandleInterfaceSound(InterfaceSound sound);
    void HandleSwipe(int pageID);
    void HandleKiteCrash(const std::string& colliderTag);
    void HandleCountShown(int count);  // the 3-2-1-go's pips and go
    // Plays a clip drawn at random from `clips` on `source` once; nothing for an empty list or no source.
    static void PlayRandom(eng::AudioSource* source, const ClipList& clips);
    static void PlayOnce(eng::AudioSource* source, const Clip& clip);
    void StopSessionSources();
    eng::Task RestartRoutine();

    static inline eng::Ref<VZLAudioManager> sInstance;

    bool mPlayHeartBeat = false;               // the heartbeat is wanted
    bool mPlayedPowerUp = false;               // the power-up clip played for the current power-up
    bool mDelayingGrab = false;                // a grab grunt is pending
    bool mDelayingFrustration = false;         // a frustration grunt is pending
    bool mDelayingCelebration = false;         // a celebration is pending
    float mDelayTimer = 0.0f;                  // s, shared countdown of the pending sounds
    bool mPlayedPopSplash = false;             // the splash of the current pop has played
    bool mPlayedInitialRiderCrash = false;     // the first crash sound of the current crash has played
    float mLastPlayedKiteCrashTime = 0.0f;     // s of riding since the last kite-crash sound
    bool mAudioPaused = false;                 // the session's audio is paused
    bool mAudioPaused_TutorialReplay = false;  // a demonstration's audio is paused
    bool mMusicOn = true;
    bool mSfxOn = true;
    eng::TaskHandle mRestartTask;  // the running restart routine, if any
};
