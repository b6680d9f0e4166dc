// The lesson base's demonstration: the recording played, paused, stopped and skipped through the
// replay manager, the frames shown on the rider, and the pop bar of a demonstrated jump load.
#include "engine/math/Vector3.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAMath.h"
#include "game/Replay/ReplayManager.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/ReplayFrameData.h"

void VZLTutorial::InitialiseReplay(const std::string& replayPath) {
    if (!mReplayManager) return;
    mReplayManager->LoadReplayFromResources(replayPath);
    // A recording that cannot be read was logged by the loader: the lesson goes on without a
    // demonstration, to the player's turn.
    mHasDemonstration = mReplayManager->AllReplayData() != nullptr;
    if (!mHasDemonstration) return;
    mIsPlayingReplay = true;
    mReplayPaused = true;
    SetReplayToBeginning(pTutorialReplayStartTime);
}

void VZLTutorial::ResetReplay() {
    if (!mHasDemonstration) return;
    mIsPlayingReplay = true;
    mReplayPaused = true;
    SetReplayToBeginning(pTutorialReplayStartTime);
}

void VZLTutorial::SetReplayToBeginning(float fromTime) {
    ReplayManager* replay = mReplayManager.Get();
    if (!mHasDemonstration || !replay) return;
    if (mKiteSurfManager)
        mKiteSurfManager->Replay_SimulateBoardEffectsToTime(replay->ReplayStartTime(),
                                                            replay->AllReplayData());
    replay->PrepareForPlayback();
    replay->SeekReplayToTime(fromTime);
    const ReplayFrameData* frame = replay->PlayReplay();
    if (!frame) return;
    ShowReplayFrame(*frame, true);
    if (mControlManager) mControlManager->UpdateGameControlsFromReplay(frame->InputData(), true);
    RefreshReadOut();
}

void VZLTutorial::PlayReplay() {
    if (!mHasDemonstration || !mReplayManager) return;
    mIsPlayingReplay = true;
    mReplayPaused = false;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::PauseReplay() {
    if (!mHasDemonstration || !mReplayManager || mReplayPaused) return;
    mReplayPaused = true;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::UnpauseReplay() {
    if (!mHasDemonstration || !mReplayManager || !mReplayPaused || mRestartingTutorial) return;
    mReplayPaused = false;
    mReplayManager->PlayPauseReloadButtonPressed();
}

void VZLTutorial::StopReplay() {
    if (!mIsPlayingReplay || !mReplayManager) return;
    mReplayManager->PlayPauseReloadButtonPressed();
    mForceNeutralBar = true;
    mIsPlayingReplay = false;
    HandOverToPlayer();
}

void VZLTutorial::SkipReplay() {
    ReplayManager* replay = mReplayManager.Get();
    if (mHasDemonstration && replay) {
        if (mKiteSurfManager) mKiteSurfManager->Replay_RemoveBoardEffects();
        if (const ReplayFrameData* last = replay->EndReplay()) ShowReplayFrame(*last, true);
        HandOverToPlayer();
    }
    mForceNeutralBar = true;
    mIsPlayingReplay = false;
    ShowGameControls(true, false);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnTutorialReplayResumed();
}

void VZLTutorial::HandOverToPlayer() {
    if (!mHasDemonstration || !mCurrentReplayFrame || !mKiteSurfManager) return;
    mKiteSurfManager->Replay_HandOverToPlayer();
    // The rider starts afresh heelside with no fade: the fan leaves the recorded side with him, or it
    // would refuse his first offer and keep showing the demonstration's last set.
    if (mControlManager) mControlManager->ResetTrickSelector();
}

void VZLTutorial::ShowReplayFrame(const ReplayFrameData& frame, bool fromSimulation) {
    mCurrentReplayFrame = &frame;
    if (!mKiteSurfManager) return;
    mKiteSurfManager->Replay_UpdateKiteSurfer(frame.GameTime(), frame.InputData(), frame.KiteData(),
                                              frame.CharacterData(), frame.AnimData(), fromSimulation);
    // A level horizon: the recorded tilt is not the player's.
    if (mFollowCam)
        mFollowCam->UpdateCamera(mKiteSurfManager->GetKiteData(), {0.0f, -1.0f, 0.0f}, HorizonTilt::Off);
}

bool VZLTutorial::UpdateReplayPopBar() {
    if (!mIsPlayingReplay || !mCurrentReplayFrame) return mPopBarShowing;
    const float p = mCurrentReplayFrame->CharacterData().PopScoreDuringLoad();
    if (mPopBarShowing) {
        if (QVAMath::Approximately(mLastPopScore, 0.0f))
            ShowPopBar();
        else if (QVAMath::Approximately(p, 0.0f))
            HidePopBar();
        else
            ShowPopBar();
    } else if (p > 0.0f) {
        mLastPopScore = 0.0f;
        ShowPopBar();
    }
    mLastPopScore = p;
    return mPopBarShowing;
}

void VZLTutorial::ShowPopBar() {
    mPopBarShowing = true;
    const float p = mCurrentReplayFrame ? mCurrentReplayFrame->CharacterData().PopScoreDuringLoad() : 0.0f;
    if (TutorialReplayShowPopBar.Count() > 0) TutorialReplayShowPopBar.Raise(p, true);
}

void VZLTutorial::HidePopBar() {
    if (!mPopBarShowing) return;
    mPopBarShowing = false;
    if (TutorialReplayHidePopBar.Count() > 0) TutorialReplayHidePopBar.Raise();
}
