/*
 * Turns game events and per-frame rider state into plays, stops and volume changes on a fixed set
 * of audio sources. Most calls play a one-shot at once if effects are on, while grab grunts,
 * frustration grunts and celebrations set a flag and share one countdown, which UpdateInGameAudio
 * runs down and acts on. A session starts with InitialiseInGameAudio, is fed by UpdateInGameAudio
 * each frame and ends with CleanupInGameAudio; a restart runs the end and the start again with a
 * pause between. The loops keep playing throughout, so silence in them is a matter of volume.
 */
#include "game/Audio/VZLAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Audio/QVAAudioSource.h"
#include "game/Audio/QVAAudioSourceMultipleClips.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVASwipeView.h"
#include "game/Shared/Pallix.h"
#include "game/Types/InterfaceSoundEvents.h"
#include "game/Types/KiteEvents.h"
#include "game/Types/SettingsEvents.h"

// ---------------------------------------------------------------- life cycle

void VZLAudioManager::OnCreate() {
    // The first instance wins and keeps its whole root object across scenes. A later one asks for
    // its own object to be destroyed and never subscribes to these three events, so a swipe or
    // crash is not heard twice.
    if (!sInstance) {
        sInstance = this;
        GetGameObject().GetScene().KeepAcrossScenes(&GetTransform().Root().GetGameObject());
        // Heard for as long as this is the manager in use, enabled or not, as callers of instance() were.
        QVASwipeView::OnSwipe.Add(this, &VZLAudioManager::HandleSwipe);
        KiteEvents::KiteCollidedWithTerrain.Add(this, &VZLAudioManager::HandleKiteCrash);
        QVA321Go::CountShown.Add(this, &VZLAudioManager::HandleCountShown);
    } else if (sInstance.Get() != this) {
        eng::log::Error("audio", "Multiple instances of singleton");
        GetGameObject().GetScene().Destroy(&GetGameObject());
    }
    // Before the first-run defaults are stored every switch is on.
    const Pallix* profile = Pallix::instance();
    const bool stored = profile && profile->StoredSettings();
    // With no profile at all, both switches fall back to on, as they do before settings are
    // stored.
    mMusicOn = stored ? profile->MusicOn() : true;
    mSfxOn = stored ? profile->SoundEffectsOn() : true;
    mPlayHeartBeat = false;
}

// Unlike the subscriptions made in OnCreate, these two last only while the component is enabled. A
// setting changed while it is disabled does not reach mMusicOn or mSfxOn.
void VZLAudioManager::OnEnable() {
    SettingsEvents::UserSettingChanged.Add(this, &VZLAudioManager::HandleUserSettingChanged);
    InterfaceSoundEvents::Requested.Add(this, &VZLAudioManager::HandleInterfaceSound);
}

void VZLAudioManager::OnDisable() {
    SettingsEvents::UserSettingChanged.Remove(this, &VZLAudioManager::HandleUserSettingChanged);
    InterfaceSoundEvents::Requested.Remove(this, &VZLAudioManager::HandleInterfaceSound);
}

void VZLAudioManager::OnDestroy() {
    // A duplicate that removes itself leaves the manager in use alone.
    if (sInstance.Get() == this) {
        sInstance.Reset();
        QVASwipeView::OnSwipe.Remove(this, &VZLAudioManager::HandleSwipe);
        KiteEvents::KiteCollidedWithTerrain.Remove(this, &VZLAudioManager::HandleKiteCrash);
        QVA321Go::CountShown.Remove(this, &VZLAudioManager::HandleCountShown);
    }
    CancelRestart();
}

void VZLAudioManager::OnFrame() {
    // The heartbeat restarts whenever it has ended while still wanted; nothing ever stops it.
    if (mPlayHeartBeat && mSfxOn && pHeartbeatFX && !pHeartbeatFX->IsPlaying()) pHeartbeatFX->Play();
}

// ---------------------------------------------------------------- helpers

void VZLAudioManager::PlayOnce(eng::AudioSource* source, const Clip& clip) {
    // An unassigned source or clip means silence, so callers pass authored fields without checking
    // them.
    if (source && clip) source->PlayOneShot(clip);
}

void VZLAudioManager::PlayRandom(eng::AudioSource* source, const ClipList& clips) {
    // A negative index means there is nothing to pick, and must be caught before the cast to
    // size_t turns it into a huge subscript.
    const int index = QVAAudioSourceMultipleClips::RandomClipIndex(static_cast<int>(clips.size()));
    if (index >= 0) PlayOnce(source, clips[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- menus and loading

void VZLAudioManager::PlayMusic() {
    // Music that is already playing is left alone, so repeated calls do not start the track again
    // from the top.
    if (mMusicOn && pMusicSource && !pMusicSource->IsPlaying()) pMusicSource->Play();
}

void VZLAudioManager::StopMusic() {
    if (pMusicSource) pMusicSource->Stop();
}

void VZLAudioManager::StopCrowdUIFX() {
    // This source also carries the countdown, power-up and challenge clips, so whichever of them
    // is sounding is cut too.
    if (mSfxOn && pGameModeFX) pGameModeFX->Stop();
}

void VZLAudioManager::PlayUIFX(UIFxType fxType) {
    const int index = static_cast<int>(fxType);
    // The enum value is the list index, so a short authored list just drops the later sounds: with
    // 10 clips the valid indices are 0 to 9, and Success (10) plays nothing.
    if (!mSfxOn || index < 0 || index >= static_cast<int>(pUIClips.size())) return;
    // Success goes to the game-mode source so that StopCrowdUIFX and the session's pause and stop
    // reach it without touching button sounds.
    PlayOnce(fxType == UIFxType::Success ? pGameModeFX.Get() : pUIFxSource.Get(),
             pUIClips[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- session

void VZLAudioManager::InitialiseInGameAudio() {
    // The loops are started even with effects off; switching effects on later only has to raise
    // their volume.
    for (QVAAudioSource* loop : {pUpOnBoardLoop.Get(), pCarveLoop.Get(), pWindLoop.Get()}) {
        if (!loop) continue;
        loop->Initialise();
        loop->Play();
    }
    mPlayedPopSplash = mPlayedInitialRiderCrash = false;
    // Starting from 0 means kite crashes make no sound until 5 s of riding have built up in the
    // new session.
    mLastPlayedKiteCrashTime = 0.0f;
    mPlayedPowerUp = false;
    mAudioPaused = mAudioPaused_TutorialReplay = false;
}

// Music, interface and heartbeat sources are left out because they also serve outside a session.
void VZLAudioManager::StopSessionSources() {
    for (QVAAudioSource* loop : {pUpOnBoardLoop.Get(), pCarveLoop.Get(), pWindLoop.Get()})
        if (loop) loop->Stop();
    for (eng::AudioSource* s :
         {pRiderGruntsFX.Get(), pRiderSpotsFX.Get(), pKiteSpotsFX.Get(), pGameModeFX.Get()})
        if (s) s->Stop();
}

void VZLAudioManager::CleanupInGameAudio() {
    StopSessionSources();
    // Clearing the flag turns a later OnResumeGame into a no-op, so it does not unpause sources
    // that were stopped here. A waiting restart is not cancelled here, as RestartRoutine itself
    // calls this; a teardown needs CancelRestart as well.
    mAudioPaused = false;
}

void VZLAudioManager::UpdateInGameAudio(CharacterState characterState, float normalisedBoardSpeed,
                                        float normalisedCarveSpeed) {
    const float dt = eng::Time::DeltaTime();
    // Zero or less means the shared timer is free, which is what OnGrabStarted and
    // OnKiteTerrainCollision test before claiming it.
    mDelayTimer -= dt;  // runs on below 0
    auto setLoops = [this](float riding, float carving) {
        if (pUpOnBoardLoop) pUpOnBoardLoop->SetVolume(riding);
        if (pCarveLoop) pCarveLoop->SetVolume(carving);
    };
    switch (characterState) {
        case CharacterState::OnBoard:
        case CharacterState::Loading:
            // Volume scales with speed: half board speed gives 0.3 * 0.5 = 0.15 with the default
            // factor. With effects off the loops stay at the 0 set by HandleUserSettingChanged.
            if (mSfxOn)
                setLoops(pUpOnBoardLoopVolumePerc * normalisedBoardSpeed,
                         pCarveLoopVolumePerc * normalisedCarveSpeed);
            // Riding again re-arms the splash and the first crash sound, so each plays once per
            // pop or crash however many frames that state lasts.
            mPlayedPopSplash = mPlayedInitialRiderCrash = false;
            mLastPlayedKiteCrashTime += dt;
            break;
        case CharacterState::InAir:
            setLoops(0.0f, 0.0f);
            if (mDelayingGrab && mDelayTimer <= 0.0f) {
                if (mSfxOn) PlayRandom(pRiderGruntsFX.Get(), pGruntsGrab);
                mDelayingGrab = false;
            }
            break;
        // The loop volumes are not touched here, so riding and carving carry on at their last
        // level until the rider is in the air.
        case CharacterState::Popping:
            if (!mPlayedPopSplash) {
                if (mSfxOn) PlayOnce(pRiderSpotsFX.Get(), pRiderPop);
                mPlayedPopSplash = true;
            }
            break;
        case CharacterState::Crashing:
            setLoops(0.0f, 0.0f);
            // Waits for the rider's source to fall quiet, trying again each frame, so a splash or
            // wipeout is not overlapped. The flag is set even with effects off, and it opens the
            // way for OnRiderTerrainCollision.
            if (!mPlayedInitialRiderCrash && pRiderSpotsFX && !pRiderSpotsFX->IsPlaying()) {
                if (mSfxOn) PlayRandom(pRiderSpotsFX.Get(), pRiderCrash);
                mPlayedInitialRiderCrash = true;
            }
            break;
        default:
            setLoops(0.0f, 0.0f);
            break;
    }
    // These two fire in any rider state, unlike the grab grunt, which needs InAir. Their flags
    // clear even with effects off, so a stale sound does not turn up when effects come back on.
    if (mDelayTimer <= 0.0f) {
        if (mDelayingCelebration) {
            if (mSfxOn) PlayOnce(pGameModeFX.Get(), pChallengeSuccess);
            mDelayingCelebration = false;
        }
        if (mDelayingFrustration) {
            if (mSfxOn) PlayRandom(pRiderGruntsFX.Get(), pGruntsFrustration);
            mDelayingFrustration = false;
        }
    }
}

void VZLAudioManager::OnFlyInStarted() {
    // UpdateInGameAudio never sets the wind's volume, so this level holds until the effects
    // setting changes it.
    if (mSfxOn && pWindLoop) pWindLoop->SetVolume(1.0f);
}

void VZLAudioManager::OnPauseGame() {
    // The flag pairs each pause with one resume, and repeated calls do nothing.
    if (mAudioPaused) return;
    mAudioPaused = true;
    for (QVAAudioSource* loop : {pUpOnBoardLoop.Get(), pCarveLoop.Get(), pWindLoop.Get()})
        if (loop) loop->Pause();
    for (eng::AudioSource* s :
         {pRiderGruntsFX.Get(), pRiderSpotsFX.Get(), pKiteSpotsFX.Get(), pGameModeFX.Get()})
        if (s) s->Pause();
}

void VZLAudioManager::OnResumeGame() {
    if (!mAudioPaused) return;
    mAudioPaused = false;
    for (QVAAudioSource* loop : {pUpOnBoardLoop.Get(), pCarveLoop.Get(), pWindLoop.Get()})
        if (loop) loop->UnPause();
    for (eng::AudioSource* s :
         {pRiderGruntsFX.Get(), pRiderSpotsFX.Get(), pKiteSpotsFX.Get(), pGameModeFX.Get()})
        if (s) s->UnPause();
}

void VZLAudioManager::OnRestart() {
    // A second restart replaces the first, so its late start cannot revive a torn-down session.
    CancelRestart();
    mRestartTask = eng::TaskRunner::Start(this, RestartRoutine());
}

void VZLAudioManager::CancelRestart() {
    if (mRestartTask) eng::TaskRunner::Cancel(mRestartTask);
    mRestartTask = {};
}

// Stops everything first, waits 0.5 s, then starts the loops and raises the wind, which no
// per-frame code would do. Cancelling during the wait leaves the session silent.
eng::Task VZLAudioManager::RestartRoutine() {
    CleanupInGameAudio();
    co_await eng::WaitSeconds(cRestartQuietSeconds);
    InitialiseInGameAudio();
    OnFlyInStarted();
}

// ---------------------------------------------------------------- rider and kite

void VZLAudioManager::OnPopStarted() {
    if (mSfxOn) PlayRandom(pRiderGruntsFX.Get(), pGruntsPop);
}

void VZLAudioManager::OnGrabStarted() {
    // A grab made while the timer runs is dropped, not queued: a second one 0.2 s after the first
    // adds no grunt.
    if (mDelayTimer > 0.0f) return;  // another delayed sound holds the shared timer
    mDelayTimer = cDelayedGruntSeconds;
    mDelayingGrab = true;
}

void VZLAudioManager::OnJumpLanded() {
    if (mSfxOn) PlayRandom(pRiderGruntsFX.Get(), pGruntsLand);
}

void VZLAudioManager::OnWipeout() {
    if (mSfxOn) PlayOnce(pRiderSpotsFX.Get(), pRiderWipeout);
}

void VZLAudioManager::OnRiderTerrainCollision() {
    // Further hits sound only after the first crash sound has been dealt with and the source is
    // quiet, so a tumble gives one crash at a time.
    if (mSfxOn && mPlayedInitialRiderCrash && pRiderSpotsFX && !pRiderSpotsFX->IsPlaying())
        PlayRandom(pRiderSpotsFX.Get(), pRiderCrash);
}

void VZLAudioManager::HandleSwipe(int /*pageID*/) {
    PlayUIFX(UIFxType::Swipe);
}

void VZLAudioManager::HandleCountShown(int count) {
    // Counts 3, 2 and 1 each give a pip, and 0 gives the go sound.
    if (count == 0)
        OnChallengeGo();
    else
        OnChallengePip();
}

void VZLAudioManager::HandleKiteCrash(const std::string& /*colliderTag*/) {
    OnKiteTerrainCollision();
}

void VZLAudioManager::OnKiteTerrainCollision() {
    // The counter grows only in the OnBoard and Loading states, so 3 s of riding plus 4 s in the
    // air still counts as 3 and the crash is ignored.
    if (mLastPlayedKiteCrashTime < cKiteCrashQuietSeconds) return;
    if (mSfxOn) PlayOnce(pKiteSpotsFX.Get(), pKiteCrash);
    // If another delayed sound holds the timer, the crash still plays but its grunt is skipped.
    if (mDelayTimer <= 0.0f) {
        mDelayTimer = cDelayedGruntSeconds;
        mDelayingFrustration = true;
    }
    mLastPlayedKiteCrashTime = 0.0f;
}

// ---------------------------------------------------------------- challenges and lessons

void VZLAudioManager::OnChallengePip() {
    if (mSfxOn) PlayOnce(pGameModeFX.Get(), pCountdownPip);
}

void VZLAudioManager::OnChallengeGo() {
    if (mSfxOn) PlayOnce(pGameModeFX.Get(), pCountdownGo);
}

void VZLAudioManager::OnChallengeFinish() {
    if (mSfxOn) PlayOnce(pGameModeFX.Get(), pChallengeFinish);
}

void VZLAudioManager::OnPowerUpStarted() {
    // Repeated starts before OnPowerUpFinished play the clip once. The heartbeat flag is shared
    // with loading, so either one finishing clears it for both.
    if (!mPlayedPowerUp) {
        if (mSfxOn) PlayOnce(pGameModeFX.Get(), pPowerUp);
        mPlayedPowerUp = true;
    }
    mPlayHeartBeat = true;
}

void VZLAudioManager::OnPowerUpFinished() {
    mPlayHeartBeat = false;
    mPlayedPowerUp = false;
}

void VZLAudioManager::OnChallengeSuccess() {
    // The celebration takes over the timer even if it is running. Pending grunts are dropped, as
    // they would otherwise wait out the new 0.5 s and play alongside it.
    mDelayingGrab = mDelayingFrustration = false;
    mDelayingCelebration = true;
    mDelayTimer = cDelayedCelebrationSeconds;
}

void VZLAudioManager::OnTutorialSuccess() {
    // With effects off nothing is scheduled, and any pending grunt keeps its place on the timer.
    if (mSfxOn) OnChallengeSuccess();
}

// Holds only the riding, carving and rider sounds; wind, grunts and game-mode sounds go on. Its
// flag is separate from OnPauseGame's, so the two are tracked independently.
void VZLAudioManager::OnTutorialReplayPaused() {
    if (mAudioPaused_TutorialReplay) return;
    mAudioPaused_TutorialReplay = true;
    if (pUpOnBoardLoop) pUpOnBoardLoop->Pause();
    if (pCarveLoop) pCarveLoop->Pause();
    if (pRiderSpotsFX) pRiderSpotsFX->Pause();
}

void VZLAudioManager::OnTutorialReplayResumed() {
    if (!mAudioPaused_TutorialReplay) return;
    mAudioPaused_TutorialReplay = false;
    if (pUpOnBoardLoop) pUpOnBoardLoop->UnPause();
    if (pCarveLoop) pCarveLoop->UnPause();
    if (pRiderSpotsFX) pRiderSpotsFX->UnPause();
}

// ---------------------------------------------------------------- settings

void VZLAudioManager::HandleInterfaceSound(InterfaceSound sound) {
    // The cast below relies on both enums giving these sounds the same values; a mismatch in these
    // three stops the build instead of playing the wrong clip.
    static_assert(static_cast<int>(InterfaceSound::ProceedButton) ==
                  static_cast<int>(UIFxType::ProceedButton));
    static_assert(static_cast<int>(InterfaceSound::BackButton) == static_cast<int>(UIFxType::BackButton));
    static_assert(static_cast<int>(InterfaceSound::OptionButton) == static_cast<int>(UIFxType::OptionButton));
    PlayUIFX(static_cast<UIFxType>(sound));
}

void VZLAudioManager::HandleUserSettingChanged(UserSetting theSetting, bool isOn, bool /*fromOutGame*/) {
    switch (theSetting) {
        case UserSetting::Music:
            // Must be set before PlayMusic, which checks it.
            mMusicOn = isOn;
            if (isOn)
                PlayMusic();
            else
                StopMusic();
            break;
        case UserSetting::SoundEffects: {
            mSfxOn = isOn;
            // Volume is used as well as the flag so that one-shots already sounding go quiet at
            // once.
            const float volume = isOn ? 1.0f : 0.0f;
            for (eng::AudioSource* s : {pUIFxSource.Get(), pHeartbeatFX.Get(), pRiderGruntsFX.Get(),
                                        pRiderSpotsFX.Get(), pKiteSpotsFX.Get(), pGameModeFX.Get()})
                if (s) s->SetVolume(volume);
            if (isOn) {
                // Only the wind is restored here; riding and carving get their volume from the
                // next on-board UpdateInGameAudio.
                if (pWindLoop) pWindLoop->SetVolume(1.0f);
            } else {
                for (QVAAudioSource* loop : {pWindLoop.Get(), pUpOnBoardLoop.Get(), pCarveLoop.Get()})
                    if (loop) loop->SetVolume(0.0f);
            }
            break;
        }
        default:
            break;
    }
}
