// The coordinator's action-state machine: the change and run operations, each state's enter, step
// and exit work, the riding-area boundary check and the restart handlers. The states that answer
// trick input and rider requests subscribe to them once the trick selector and the rider exist.
#include "engine/loop/Time.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
constexpr float cCrashSeconds = 2.0f;  // s a crash lasts before the rider is reset
}

void KiteSurfManager::ChangeActionState(ActionState newState) {
    if (newState == mActionState) return;
    ExitState(mActionState);
    mPreviousState = mActionState;
    // Events raised by the enter operation are heard while the state still reads the old value.
    EnterState(newState);
    mActionState = newState;
    mStateTimer = 0.0f;
}

void KiteSurfManager::EnterState(ActionState state) {
    switch (state) {
        case ActionState::Load:
            LoadingForJump.Raise(0.0f, !mShowingKiteAreaWarning);
            break;
        case ActionState::CrashIntoTerrain:
            CollidingWithTerrain.Raise();
            break;
        case ActionState::ResetCharacterPosition:
            if (mPauseUpdatesForReset) OnPauseGame();
            ResettingCharacterPosition.Raise();
            UIManager_InGame::FadeOutComplete.Add(this, &KiteSurfManager::ResetManagers);
            UIManager_InGame::FadeInComplete.Add(this, &KiteSurfManager::ResetCharacterPositionComplete);
            break;
        case ActionState::ResetAfterFall:
            mForceNeutralBar = true;
            break;
        default:
            break;
    }
}

void KiteSurfManager::ExitState(ActionState state) {
    switch (state) {
        case ActionState::Load:
            LoadingForJumpFinished.Raise();
            break;
        case ActionState::Wipeout:
        case ActionState::ResetAfterFall:
            mForceNeutralBar = false;
            break;
        case ActionState::ResetCharacterPosition:
            UIManager_InGame::FadeOutComplete.Remove(this, &KiteSurfManager::ResetManagers);
            UIManager_InGame::FadeInComplete.Remove(this, &KiteSurfManager::ResetCharacterPositionComplete);
            mForceNeutralBar = false;
            break;
        default:
            break;
    }
}

void KiteSurfManager::RunActionState() {
    switch (mActionState) {
        case ActionState::Wipeout:
        case ActionState::BodyDragHitShore:
            mForceNeutralBar = true;
            break;
        case ActionState::CrashIntoTerrain:
            mForceNeutralBar = true;
            if (mStateTimer > cCrashSeconds) ChangeActionState(ActionState::ResetCharacterPosition);
            break;
        case ActionState::ResetCharacterPosition: {
            mForceNeutralBar = true;
            const bool fadeNow = mPreviousState == ActionState::Wipeout ||
                                 mPreviousState == ActionState::CrashIntoTerrain ||
                                 mStateTimer >= pResetAfterKiteCollisionTime || mResetImmediately;
            if (fadeNow && pUiManager && !pUiManager->ScreenFading()) {
                pUiManager->FadeScreenOutIn();
                mResetImmediately = false;
            }
            break;
        }
        default:
            break;
    }
    mStateTimer += eng::Time::FixedDeltaTime();
}

void KiteSurfManager::ResetCharacterPositionComplete() {
    ChangeActionState(ActionState::Default);
}

void KiteSurfManager::HandleChallengeRestart() {
    mSessionStats.RestartSession();
    mResetImmediately = true;
    mPauseUpdatesForReset = true;
    mCharacterResetPosition = mChallengeModeResetPosition;
    ChangeActionState(ActionState::ResetCharacterPosition);
}

void KiteSurfManager::HandleTutorialRestart(TutorialType /*tutorial*/) {
    mSessionStats.RestartSession();
    mResetImmediately = true;
    mPauseUpdatesForReset = true;
    mCharacterResetPosition = mTutorialResetPosition;
    ChangeActionState(ActionState::ResetCharacterPosition);
}

void KiteSurfManager::UpdateTerrainBoundaryInfringement() {
    if (mActionState == ActionState::CrashIntoTerrain ||
        mActionState == ActionState::ResetCharacterPosition || mActionState == ActionState::ResetAfterFall ||
        !mBoundaries || !mBoundaries->HasReported())  // nothing is known of the rider's place yet
        return;
    const std::array<bool, 3>& status = mBoundaries->GetBoundaryStatus();
    mOutsideKiteArea = !status[0];
    if (status[0] || mHidingAreaWarningForOSD) {
        ShowKiteAreaWarning(false, false);
    } else if (!status[1]) {
        ShowKiteAreaWarning(true, false);
        if (!status[2]) ChangeActionState(ActionState::ResetCharacterPosition);
    }
}
