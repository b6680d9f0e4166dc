// The pause menu that interrupts the fly-in or the ride, and the replay of the session just paused or
// of a saved recording, with its play, pause, reload, scrub, save and eject.
#include "engine/app/Application.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
// The timer must pass 0.1 s, not just reach it, so the possible hitch of a reclaim does not fall
// on the frame that opens the menu.
constexpr float cPauseReclaimDelay = 0.1f;  // s into the pause menu before memory is reclaimed once
}  // namespace

// Without an audio manager the request is silently dropped, so the callers need no check of their
// own.
void GameManager::PlaySound(UIFxType type) const {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(type);
}

// ---------------------------------------------------------------- the back key

// One page is on top at a time and Escape leads back from it: a page's own way back first (a
// challenge's scoring or result page, a lesson's end panel), then the pause menu from the ride, the
// ride from the pause menu, and the pause menu from a replay.
void GameManager::BackKeyPressed() {
    if (mNextState != GameState::None) return;  // a change already asked for this frame goes first
    switch (mGameState) {
        case GameState::InGameFlyIn:
        case GameState::InGame:
            // The challenge or lesson is asked first and returns true when it has used the key; on
            // false the key goes on to the pause menu below.
            if (Mode() == GameMode::ChallengeMode && mChallengeManager && mChallengeManager->BackKeyPressed())
                return;
            if (Mode() == GameMode::Tutorial && mTutorialManager && mTutorialManager->BackKeyPressed())
                return;
            // The key follows the menu button: while the button is hidden, Escape cannot pause the
            // ride either.
            if (pUIManager_InGame && pUIManager_InGame->InGameMenuButtonShowing()) InGameMenusRequested();
            break;
        case GameState::InGameMenus:
            if (pUIManager_InGame && pUIManager_InGame->BackKeyPressed()) return;
            ResumeGameRequested();
            break;
        case GameState::Replay:
            // Ejecting changes the state within this call, while the pause and resume requests
            // only fill mNextState for a later update to apply.
            EjectReplayRequested();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- InGameMenus

void GameManager::EnterInGameMenus() {
    // Cleared on every entry, so each visit to the menu, a return from a replay included, gets one
    // reclaim of its own.
    mCollectedGarbageDuringPause = false;
    if (pUIManager_InGame) {
        pUIManager_InGame->HideInGameMenuButtonImmediate();
        pUIManager_InGame->HideLocationPanelImmediate();
    }
    // A return from a replay leaves the resume state alone. After ride, pause, replay and pause
    // again it is still InGame, whereas mPreviousState would send the player back into the replay.
    if (mPreviousState == GameState::InGameFlyIn || mPreviousState == GameState::InGame)
        mInGameMenuResumeState = mPreviousState;
    // Coming back from a replay everything is still paused, because ExitInGameMenus skips the
    // resume calls on the way into one. Pausing again here would leave the pause and resume calls
    // unpaired.
    if (mPreviousState != GameState::Replay) {
        if (pKiteSurfManager) pKiteSurfManager->OnPauseGame();
        if (pUIManager_InGame) pUIManager_InGame->OnPauseGame();
        if (pControlsManager) pControlsManager->OnPauseGame();
    }
    const GameMode mode = Mode();
    const bool fromRideOrReplay = mPreviousState == GameState::InGame || mPreviousState == GameState::Replay;
    // A pause during the fly-in gets neither offer. A lesson or challenge also needs a running
    // kite session: paused in InGame before its session runs, it gets false, while a free ride
    // paused in InGame gets true.
    bool offerReplayAndRestart = false;
    if (mode == GameMode::Tutorial || mode == GameMode::ChallengeMode)
        offerReplayAndRestart =
            pKiteSurfManager && pKiteSurfManager->KiteSessionRunning() && fromRideOrReplay;
    else if (mode == GameMode::Freeride)
        offerReplayAndRestart = fromRideOrReplay;
    if (pUIManager_InGame) {
        const ChallengeDescriptor descriptor =
            mChallengeManager ? mChallengeManager->CurrentChallengeDescriptor() : ChallengeDescriptor{};
        pUIManager_InGame->StartInGameMenus(pKiteSurfManager ? &pKiteSurfManager->GetSessionStats() : nullptr,
                                            descriptor, offerReplayAndRestart);
    }
    // Chosen by the state just left, as the exit chooses by the state to come. A return from a
    // replay matches neither branch, since the lesson or challenge is still paused.
    if (mPreviousState == GameState::InGame) {
        if (mode == GameMode::Tutorial && mTutorialManager) mTutorialManager->PauseTutorial();
        if (mode == GameMode::ChallengeMode && mChallengeManager) mChallengeManager->PauseChallenge();
    } else if (mPreviousState == GameState::InGameFlyIn && pTerrainManager) {
        pTerrainManager->PauseCurrentFlyIn();
    }
}

// The menu's own update runs first and any requested change is applied after it, so a request made
// during that update takes effect in the same frame.
void GameManager::InGameMenus(UpdateState updateState) {
    if (updateState != UpdateState::FramePass) return;
    if (pUIManager_InGame) pUIManager_InGame->RunInGameMenus();
    if (mNextState != GameState::None) ChangeGameState(mNextState);
    if (!mCollectedGarbageDuringPause && mStateTimer > cPauseReclaimDelay) {
        eng::Application::ReclaimMemory();  // memory only: nothing is released while paused
        mCollectedGarbageDuringPause = true;
    }
}

// Undoes the entry according to mNextState, so a request has to set that before the change is
// made. Going into a replay keeps everything paused, and going to the menus leaves nothing to
// resume.
void GameManager::ExitInGameMenus() {
    if (pUIManager_InGame) pUIManager_InGame->EndInGameMenus();
    const GameMode mode = Mode();
    // The managers have to be asked, because a restart and a plain resume both set mNextState to
    // the same resume state. RestartGameRequested has told them before this runs.
    const bool restarting =
        (mode == GameMode::Tutorial && mTutorialManager && mTutorialManager->TutorialIsRestarting()) ||
        (mode == GameMode::ChallengeMode && mChallengeManager && mChallengeManager->ChallengeIsRestarting());
    // A restart resumes by itself once its reset has run.
    if (mNextState != GameState::Replay && mNextState != GameState::InGameToOutGame && !restarting) {
        if (pUIManager_InGame) pUIManager_InGame->ShowInGameMenuButtonImmediate();
        if (pKiteSurfManager) pKiteSurfManager->OnResumeGame();
        if (pUIManager_InGame) pUIManager_InGame->OnResumeGame();
        if (pControlsManager) pControlsManager->OnResumeGame();
    }
    // A restart bound for InGame passes here too: its lesson or challenge is unpaused although the
    // general resume calls above were skipped.
    if (mNextState == GameState::InGame) {
        if (mode == GameMode::Tutorial && mTutorialManager) mTutorialManager->UnpauseTutorial();
        if (mode == GameMode::ChallengeMode && mChallengeManager) mChallengeManager->UnpauseChallenge();
    } else if (mNextState == GameState::InGameFlyIn && pTerrainManager) {
        pTerrainManager->UnPauseCurrentFlyIn();
    }
}

// Only notes the wanted state. The fly-in applies it in its frame pass, ahead of its own end, and
// the ride applies it in the late pass.
void GameManager::InGameMenusRequested() {
    mNextState = GameState::InGameMenus;
    PlaySound(UIFxType::ProceedButton);
}

void GameManager::ResumeGameRequested() {
    mNextState = mInGameMenuResumeState;
    PlaySound(UIFxType::ProceedButton);
}

// mInGameMenuResumeState is left untouched, so the ride can still be resumed after the replay has
// led back to the pause menu.
void GameManager::ReplayRequested_InGame() {
    mNextState = GameState::Replay;
    PlaySound(UIFxType::ProceedButton);
}

// The lesson or challenge is told to quit at once, while its session still exists; CleanUpInGame
// follows later behind the loading screen. A free ride has no such manager, so
// EnterInGameToOutGame ends its kite session.
void GameManager::EndGameRequested() {
    mNextState = GameState::InGameToOutGame;
    const GameMode mode = Mode();
    if (mode == GameMode::Tutorial && mTutorialManager) mTutorialManager->QuitTutotial();
    if (mode == GameMode::ChallengeMode && mChallengeManager) mChallengeManager->QuitChallenge();
    PlaySound(UIFxType::ProceedButton);
}

void GameManager::RestartGameRequested() {
    const GameMode mode = Mode();
    if (mode == GameMode::ChallengeMode && mChallengeManager) {
        mChallengeManager->RestartChallenge();
        mNextState = mInGameMenuResumeState;
    } else if (mode == GameMode::Tutorial && mTutorialManager) {
        mTutorialManager->RestartTutorial();
        mNextState = mInGameMenuResumeState;
    }
    PlaySound(UIFxType::ProceedButton);
}

// ---------------------------------------------------------------- Replay

void GameManager::EnterReplay() {
    // These events belong to the classes and not to one object, so the game manager listens only
    // while a replay is showing. ExitReplay must remove the same four, or a handler would stay
    // registered after the replay and be added again by the next one.
    ReplayTimeBar::ScrubStarted.Add(this, &GameManager::HandleScrubStarted);
    ReplayTimeBar::Scrubbing.Add(this, &GameManager::HandleScrubbing);
    ReplayTimeBar::ScrubEnded.Add(this, &GameManager::HandleScrubEnded);
    Panel_Replay::SaveReplayRequested.Add(this, &GameManager::SaveReplayRequested);
    SetReplayToBeginning();
    const GameMode mode = Mode();
    const float start = mReplayManager ? mReplayManager->ReplayStartTime() : 0.0f;
    const float end = mReplayManager ? mReplayManager->ReplayEndTime() : 0.0f;
    // From the pause menu the ride's panels and controls are still up and have to be hidden, and
    // saving is offered unless this recording was already saved. Otherwise a saved recording is
    // being watched, with no ride panels to hide and nothing to save.
    if (mPreviousState == GameState::InGameMenus) {
        if (mode == GameMode::ChallengeMode && mChallengeManager)
            mChallengeManager->HideChallengeUIImmediate();
        if (pControlsManager) pControlsManager->HideGameControlsForReplay();
        if (pUIManager_InGame) {
            pUIManager_InGame->HideInGamePanelsForReplay();
            pUIManager_InGame->ShowReplayControlsImmediate(mode, start, end, !mCurrentReplaySaved);
        }
    } else {
        if (pUIManager_InGame) pUIManager_InGame->ShowReplayControls(mode, start, end, false);
        Pallix* profile = Pallix::instance();
        if (profile && profile->ActionCameraOn() && pUIManager_InGame) pUIManager_InGame->ShowKiteCam();
    }
}

// Used on entry and again when a finished replay is reloaded. The board effects are brought to the
// start time first, then playback is prepared and its first frame shown. That frame passes true
// for fromSimulation, as a scrubbed frame does, while ordinary playback passes false.
void GameManager::SetReplayToBeginning() {
    if (!mReplayManager) return;
    if (pKiteSurfManager)
        pKiteSurfManager->Replay_SimulateBoardEffectsToTime(mReplayManager->ReplayStartTime(),
                                                            mReplayManager->AllReplayData());
    mReplayManager->PrepareForPlayback();
    ShowReplayFrame(mReplayManager->PlayReplay(), true);
}

// Tolerates no frame: a saved recording that could not be loaded shows the rider where it stands.
void GameManager::ShowReplayFrame(const ReplayFrameData* theFrame, bool fromSimulation) {
    if (!theFrame || !pKiteSurfManager) return;
    pKiteSurfManager->Replay_UpdateKiteSurfer(theFrame->GameTime(), theFrame->InputData(),
                                              theFrame->KiteData(), theFrame->CharacterData(),
                                              theFrame->AnimData(), fromSimulation);
    // No tilt in a replay: a rolled horizon blends back toward level.
    if (pFollowCam)
        pFollowCam->UpdateCamera(pKiteSurfManager->GetKiteData(), eng::Vector3::Zero(),
                                 pControlsManager ? pControlsManager->HorizonTiltChoice() : HorizonTilt::Off);
}

// The frame pass poses the rider and kite, and the late pass then moves the kite camera, so the
// camera sees the pose of the same frame.
void GameManager::Replay(UpdateState updateState) {
    if (updateState == UpdateState::LateFramePass) {
        if (pKiteCam) pKiteCam->UpdateKiteCam();
        return;
    }
    if (updateState != UpdateState::FramePass || !mReplayManager) return;
    switch (mReplayManager->ReplayState()) {
        case ReplayStatus::Playing:
            ShowReplayFrame(mReplayManager->PlayReplay(), false);
            break;
        case ReplayStatus::Paused:
        case ReplayStatus::Finished:
            if (pKiteSurfManager) pKiteSurfManager->Replay_PauseUntilCalled();
            break;
        case ReplayStatus::Scrubbing:
            if (pKiteSurfManager) pKiteSurfManager->Replay_PauseUntilCalled();
            // Bringing the effects to a time works from the whole recording, so it is done only
            // when the drag reaches a different frame; a finger held still keeps the held pose. A
            // drag can also go backwards, where the effects left by playback would no longer fit.
            if (!mReplayManager->NextScrubFrameIsSameAsLastScrubFrame()) {
                if (pKiteSurfManager)
                    pKiteSurfManager->Replay_SimulateBoardEffectsToTime(mReplayManager->ReplayCurrentTime(),
                                                                        mReplayManager->AllReplayData());
                ShowReplayFrame(mReplayManager->PlayReplay(), true);
            }
            break;
        default:
            break;
    }
    if (pUIManager_InGame)
        pUIManager_InGame->UpdateReplayControls(mReplayManager->ReplayState(),
                                                mReplayManager->ReplayCurrentTime());
    // The terrain gets the replay's time in place of the ride's clock, so it holds still in a
    // pause and follows a scrub together with the rider.
    if (pTerrainManager && pFollowCam)
        pTerrainManager->UpdateTerrain(mReplayManager->ReplayCurrentTime(),
                                       pFollowCam->GetTransform().Position());
}

void GameManager::ExitReplay() {
    ReplayTimeBar::ScrubStarted.Remove(this, &GameManager::HandleScrubStarted);
    ReplayTimeBar::Scrubbing.Remove(this, &GameManager::HandleScrubbing);
    ReplayTimeBar::ScrubEnded.Remove(this, &GameManager::HandleScrubEnded);
    Panel_Replay::SaveReplayRequested.Remove(this, &GameManager::SaveReplayRequested);
    // Only a replay opened from the pause menu has hidden the ride's panels, so only that one
    // brings them back. The test needs mPreviousState to still name the state before the replay.
    if (mPreviousState == GameState::InGameMenus) {
        if (Mode() == GameMode::ChallengeMode && mChallengeManager)
            mChallengeManager->ShowChallengeUIImmediate();
        if (pUIManager_InGame) pUIManager_InGame->ShowInGamePanelsAfterReplay();
        if (pControlsManager) pControlsManager->ShowGameControlsAfterReplay();
    }
    if (pUIManager_InGame) pUIManager_InGame->HideReplayControlsImmediate();
}

void GameManager::EjectReplayRequested() {
    // A second eject in the same frame stops here. By then mPreviousState would no longer name the
    // state the replay was opened from.
    if (mGameState != GameState::Replay) return;
    if (Mode() == GameMode::WatchSavedReplay) {
        ChangeGameState(GameState::InGameToOutGame);
    } else {
        // The ride is left showing its latest frame, and the pause menu comes back.
        if (mReplayManager && pKiteSurfManager)
            pKiteSurfManager->Replay_SimulateBoardEffectsToTime(mReplayManager->ReplayEndTime(),
                                                                mReplayManager->AllReplayData());
        if (mReplayManager) ShowReplayFrame(mReplayManager->EndReplay(), true);
        ChangeGameState(mPreviousState);
    }
    PlaySound(UIFxType::ReplayEject);
}

void GameManager::PlayPauseReloadButtonPressed() {
    if (!mReplayManager) return;
    // Playing a finished replay again means rebuilding its first frame and effects, which needs
    // the kite manager as well, so that case is handled here and the replay manager gets only play
    // and pause.
    if (mReplayManager->ReplayState() == ReplayStatus::Finished)
        SetReplayToBeginning();
    else
        mReplayManager->PlayPauseReloadButtonPressed();
    PlaySound(UIFxType::ReplayPlay);
}

void GameManager::SaveReplayRequested() {
    Pallix* profile = Pallix::instance();
    // A missing recorder or profile counts as a failed write, so the player is told in the same
    // way as for a disk error.
    const ReplaySaveOutcome outcome = mReplayManager && profile
                                          ? mReplayManager->SaveReplayToDisk(*profile->GameSettings())
                                          : ReplaySaveOutcome::WriteFailed;
    if (outcome != ReplaySaveOutcome::Saved) {
        // Nothing was kept: the panel says why.
        if (pUIManager_InGame) pUIManager_InGame->ReplaySaveFailed(outcome);
        return;
    }
    if (pUIManager_InGame) pUIManager_InGame->ReplaySaved();
    // Set only on success, so a failed save can be tried again. Opening this replay once more then
    // offers no save, until EnterInGame clears the flag for the ride that goes on.
    mCurrentReplaySaved = true;
}

// The three scrub handlers only pass the time bar's events on; the picture changes in the frame
// pass, when Replay finds the Scrubbing status.
void GameManager::HandleScrubStarted() {
    if (mReplayManager) mReplayManager->ScrubStarted();
}

void GameManager::HandleScrubbing(float suggestedTime) {
    if (mReplayManager) mReplayManager->Scrubbing(suggestedTime);
}

void GameManager::HandleScrubEnded() {
    if (mReplayManager) mReplayManager->ScrubEnded();
}
