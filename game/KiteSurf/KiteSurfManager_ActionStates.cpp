// The coordinator's action-state machine: the change and run operations, each state's enter, step
// and exit work with its subscriptions, the handlers of trick input, rider requests, contacts, fades
// and restarts, and the riding-area boundary check.
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
constexpr float cCrashSeconds = 2.0f;  // s a crash lasts before the rider is reset

// A session without a boundary rides inside all three boxes.
const std::array<bool, 3> cInsideEveryBox{true, true, true};
}  // namespace

void KiteSurfManager::ChangeActionState(ActionState newState) {
    if (newState == mActionState) return;
    if (!KS_VERIFY(!mChangingState, "action state change started inside another change")) return;
    mChangingState = true;
    ExitState(mActionState);
    mPreviousState = mActionState;
    // Events raised by the enter operation are heard while the state still reads the old value.
    EnterState(newState);
    mActionState = newState;
    mStateTimer = 0.0f;
    mChangingState = false;
}

bool KiteSurfManager::BeingReset() const {
    return mActionState == ActionState::CrashIntoTerrain ||
           mActionState == ActionState::ResetCharacterPosition || mActionState == ActionState::ResetAfterFall;
}

void KiteSurfManager::EnterState(ActionState state) {
    switch (state) {
        case ActionState::Load:
            LoadingForJump.Raise(0.0f, !mShowingKiteAreaWarning);
            break;
        case ActionState::Pop:
            if (CharacterManager* rider = pCharacterManager.Get(); rider && pKiteManager)
                mPopUnprepared = !rider->PrepareToJump(
                    mAirTrickRequested, pKiteManager->GetKiteData(eng::Time::FixedDeltaTime()));
            if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnPopStarted();
            break;
        case ActionState::CrashIntoTerrain:
            CollidingWithTerrain.Raise();
            break;
        case ActionState::ResetCharacterPosition:
            if (mPauseUpdatesForReset) OnPauseGame();
            ResettingCharacterPosition.Raise();
            break;
        case ActionState::ResetAfterFall:
            mForceNeutralBar = true;
            break;
        case ActionState::None:
        case ActionState::Default:
        case ActionState::Jump:
        case ActionState::Wipeout:
        case ActionState::BodyDragHitShore:
            break;
    }
}

void KiteSurfManager::ExitState(ActionState state) {
    switch (state) {
        case ActionState::Load:
            LoadingForJumpFinished.Raise();
            break;
        case ActionState::Wipeout:
            mForceNeutralBar = false;
            break;
        case ActionState::ResetCharacterPosition:
            mForceNeutralBar = false;
            break;
        case ActionState::ResetAfterFall:
            mForceNeutralBar = false;
            break;
        case ActionState::None:
        case ActionState::Default:
        case ActionState::Pop:
        case ActionState::Jump:
        case ActionState::CrashIntoTerrain:
        case ActionState::BodyDragHitShore:
            break;
    }
}

void KiteSurfManager::RunActionState() {
    switch (mActionState) {
        case ActionState::Load:
            LoadingForJump.Raise(pCharacterManager ? pCharacterManager->PopScore() : 0.0f,
                                 !mShowingKiteAreaWarning);
            break;
        case ActionState::Pop:
        case ActionState::Jump:
            UpdateJumpscore();
            break;
        case ActionState::Wipeout:
        case ActionState::BodyDragHitShore:
            mForceNeutralBar = true;
            break;
        case ActionState::CrashIntoTerrain:
            mForceNeutralBar = true;
            // Compared before the timer moves on, so a crash lasts just over 2 s.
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
        case ActionState::Default:
            if (mNotUpSincePutBack && pCharacterManager && pCharacterManager->RiderIsUpOnBoard())
                mNotUpSincePutBack = false;
            break;
        case ActionState::None:
        case ActionState::ResetAfterFall:
            break;
    }
    mStateTimer += eng::Time::FixedDeltaTime();
}

void KiteSurfManager::UpdateJumpscore() {
    ScoreKeeper* scores = mScoreKeeper.Get();
    if (!scores) return;  // a session without a scorer rides unscored
    scores->UpdateJumpScore(GetJumpData(), RiderIsGrabbingBoard(), !mShowingKiteAreaWarning);
}

// ---------------------------------------------------------------- trick input and rider requests
//
// Each state hears only the events that can end it. The handlers stay subscribed for the session and
// check the state instead of subscribing on enter and unsubscribing on exit: a change made inside a
// raise would otherwise copy the raising event's listener list, an allocation in the physics step.

bool KiteSurfManager::HearsRideRequests() const {
    // The kite-control and body-drag lessons hear no trick press and no in-water reset request.
    return mActionState == ActionState::Default && !mCharacterStanding && !mCharacterBodyDragging;
}

void KiteSurfManager::Listen(bool on) {
    auto hook = [this, on](auto& event, auto handler) {
        if (on)
            event.Add(this, handler);
        else
            event.Remove(this, handler);
    };
    hook(Panel_TrickSelection::RequestLoadForTrick, &KiteSurfManager::ActionLoadRequested);
    hook(CharacterManager::RequestInWaterReset, &KiteSurfManager::HandleRequestForInWaterReset);
    hook(OnBoardPhysics::CancelLoadRequest, &KiteSurfManager::HandleCancelLoadRequest);
    hook(Panel_TrickSelection::JumpTrickCancelled, &KiteSurfManager::HandleCancelLoadRequest);
    hook(Panel_TrickSelection::RequestPopForTrick, &KiteSurfManager::ActionPopRequested);
    hook(Panel_TrickSelection::GrabRequestedForJump, &KiteSurfManager::HandleGrabRequest);
    hook(CharacterManager::AirTimeStarted, &KiteSurfManager::HandleAirTimeStarted);
    hook(CharacterManager::AirTimeEndedInSuccess, &KiteSurfManager::HandleAirTimeEndedInSuccess);
    hook(CharacterManager::AirTimeEndedInWipeout, &KiteSurfManager::HandleAirTimeEndedInWipeout);
    hook(Panel_TrickSelection::ReleaseGrabRequestedForJump, &KiteSurfManager::HandleReleaseGrabRequest);
    hook(CharacterManager::WipeoutEnded, &KiteSurfManager::HandleWipeoutEnd);
    hook(UIManager_InGame::FadeOutComplete, &KiteSurfManager::HandleFadeOutComplete);
    hook(UIManager_InGame::FadeInComplete, &KiteSurfManager::ResetCharacterPositionComplete);
    hook(CharacterManager::RequestEndToInWaterReset, &KiteSurfManager::HandleRequestToEndInWaterReset);
}

void KiteSurfManager::ActionLoadRequested() {
    if (!HearsRideRequests()) return;
    if (pCharacterManager && pCharacterManager->RiderIsUpOnBoard()) ChangeActionState(ActionState::Load);
}

void KiteSurfManager::ActionPopRequested(AirTrickType trick) {
    if (mActionState != ActionState::Load) return;
    // Without a descriptor there is no jump to make: Pop would wait for a take-off that never comes.
    if (const CharacterManager* rider = pCharacterManager.Get(); rider && !rider->HasAirTrick(trick)) {
        eng::log::Error("ride", "Pop refused - the trick has no descriptor");
        return;
    }
    mAirTrickRequested = trick;
    mPopUnprepared = false;
    ChangeActionState(ActionState::Pop);
    if (mPopUnprepared) {
        mPopUnprepared = false;
        eng::log::Error("ride", "Pop could not be prepared - back to riding");
        ChangeActionState(ActionState::Default);
    }
}

void KiteSurfManager::HandleCancelLoadRequest() {
    if (mActionState != ActionState::Load) return;
    LoadingForJumpCancelled.Raise();
    ChangeActionState(ActionState::Default);
}

void KiteSurfManager::HandleAirTimeStarted() {
    if (mActionState != ActionState::Pop) return;
    ChangeActionState(ActionState::Jump);
}

void KiteSurfManager::HandleAirTimeEndedInSuccess(float /*jumpHeight*/, float /*airTime*/) {
    if (mActionState != ActionState::Jump) return;
    JumpLandedInSuccess.Raise();
    ChangeActionState(ActionState::Default);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnJumpLanded();
}

void KiteSurfManager::HandleAirTimeEndedInWipeout() {
    if (mActionState != ActionState::Jump) return;
    JumpLandedInWipeout.Raise();
    ChangeActionState(ActionState::Wipeout);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnWipeout();
}

void KiteSurfManager::HandleWipeoutEnd() {
    if (mActionState != ActionState::Wipeout) return;
    ChangeActionState(ActionState::Default);
}

void KiteSurfManager::HandleGrabRequest(BoardGrabType grab) {
    if (mActionState != ActionState::Pop && mActionState != ActionState::Jump) return;
    if (pCharacterManager) pCharacterManager->StartBoardGrab(grab);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnGrabStarted();
}

void KiteSurfManager::HandleReleaseGrabRequest() {
    if (mActionState != ActionState::Jump) return;
    if (pCharacterManager) pCharacterManager->EndBoardGrab();
}

void KiteSurfManager::HandleRequestForInWaterReset() {
    if (!HearsRideRequests()) return;
    ChangeActionState(ActionState::ResetAfterFall);
}

void KiteSurfManager::HandleRequestToEndInWaterReset() {
    if (mActionState != ActionState::ResetAfterFall) return;
    ChangeActionState(ActionState::Default);
}

void KiteSurfManager::HandleFadeOutComplete() {
    if (mActionState != ActionState::ResetCharacterPosition) return;
    ResetManagers();
    mNotUpSincePutBack = !mResetWhenHitBuoy && !mCharacterStanding && !mCharacterBodyDragging;
}

void KiteSurfManager::ResetCharacterPositionComplete() {
    if (mActionState != ActionState::ResetCharacterPosition) return;
    ChangeActionState(ActionState::Default);
    // A kite that came down behind the fade, after the rider was put back, did so while this reset
    // still ran, so none of its own follows: one starts now, as for a kite dropped while riding, and
    // before the reset spot follows the rider again.
    if (const KiteManager* kite = pKiteManager.Get(); kite && kite->CollidingWithWater())
        ChangeActionState(ActionState::ResetCharacterPosition);
}

// ---------------------------------------------------------------- contacts

bool KiteSurfManager::CollisionWithTerrainBoundary(const std::string& tag) {
    return tag == Constants::TAG_TERRAIN_BOUNDARY_ROOT || tag == Constants::TAG_TERRAIN_BOUNDARY_INNER ||
           tag == Constants::TAG_TERRAIN_BOUNDARY_MIDDLE || tag == Constants::TAG_TERRAIN_BOUNDARY_OUTER;
}

bool KiteSurfManager::CollisionWithCompetitionZone(const std::string& tag) {
    return tag == Constants::TAG_COMP_ZONE_BOUNDARY;
}

bool KiteSurfManager::CollisionWithTimeTrialGate(const std::string& tag) {
    return tag == Constants::TAG_TERRAIN_TIME_TRIAL_GATE ||
           tag == Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY;
}

bool KiteSurfManager::CollisionWithTutorialCollider(const std::string& tag) {
    return tag == Constants::TAG_TERRAIN_TUTORIAL_COLLIDER;
}

bool KiteSurfManager::CollisionHandledElsewhere(const std::string& tag) const {
    return !mCollideWithTerrain || CollisionWithTerrainBoundary(tag) || CollisionWithCompetitionZone(tag) ||
           CollisionWithTimeTrialGate(tag) || CollisionWithTutorialCollider(tag) ||
           (mChallengeMode &&
            (tag == Constants::TAG_TERRAIN_FINISH_LINE_BUOY || tag == Constants::TAG_TERRAIN_FINISH_LINE));
}

void KiteSurfManager::HandleKiteCollidedWithTerrain(const std::string& colliderTag) {
    if (mActionState == ActionState::None) return;  // no session: a stray contact is nobody's
    if (pCharacterManager) pCharacterManager->KiteDropped();
    // Land met before the rider is up again after a put-back: the kite put back with him beside the
    // shore flies into it, and each reset there would end the same way. The next one starts where
    // the session did.
    if (mNotUpSincePutBack && colliderTag == Constants::TAG_TERRAIN_LAND)
        mCharacterResetPosition = mSessionStartPosition;
    ChangeActionState(ActionState::ResetCharacterPosition);
}

void KiteSurfManager::HandleBoardCollidedWithTerrain(const std::string& colliderTag) {
    if (mActionState == ActionState::None || CollisionHandledElsewhere(colliderTag) || BeingReset()) return;
    ChangeActionState(ActionState::CrashIntoTerrain);
}

void KiteSurfManager::HandleCharacterCollidedWithTerrain(const eng::Collider& terrainCollider) {
    if (mActionState == ActionState::None) return;
    const std::string& tag = terrainCollider.Tag();
    if (CollisionWithTerrainBoundary(tag)) return;
    if (mCharacterBodyDragging) {
        ChangeActionState(ActionState::BodyDragHitShore);
    } else if (mResetWhenHitBuoy) {
        if (tag == Constants::TAG_TERRAIN_BUOY) ChangeActionState(ActionState::ResetCharacterPosition);
    } else if (!CollisionHandledElsewhere(tag)) {
        // Land met while being put back: the spot kept beside the shore touches it, and each reset
        // there would end in another crash. The next one starts where the session did.
        if (mActionState == ActionState::ResetCharacterPosition)
            mCharacterResetPosition = mSessionStartPosition;
        ChangeActionState(ActionState::CrashIntoTerrain);
    }
}

// ---------------------------------------------------------------- restarts and the boundary

void KiteSurfManager::HandleChallengeRestart() {
    if (mActionState == ActionState::None) return;
    if (ScoreKeeper* scores = mScoreKeeper.Get()) {
        scores->Cleanup();
        scores->Initialise();
    }
    if (pCharacterManager) pCharacterManager->OnKiteSessionRestarted();
    mResetImmediately = true;
    mPauseUpdatesForReset = true;
    mCharacterResetPosition = mChallengeModeResetPosition;
    ChangeActionState(ActionState::ResetCharacterPosition);
}

void KiteSurfManager::HandleTutorialRestart(TutorialType /*tutorial*/) {
    if (mActionState == ActionState::None) return;
    if (pCharacterManager) pCharacterManager->OnKiteSessionRestarted();
    mResetImmediately = true;
    mPauseUpdatesForReset = true;
    mCharacterResetPosition = mTutorialResetPosition;
    ChangeActionState(ActionState::ResetCharacterPosition);
}

void KiteSurfManager::UpdateTerrainBoundaryInfringement() {
    if (BeingReset()) return;
    // Until a box has had a contact its records say nothing of the rider's place.
    if (mBoundaries && !mBoundaries->HasReported()) return;
    const std::array<bool, 3>& status = mBoundaries ? mBoundaries->GetBoundaryStatus() : cInsideEveryBox;
    mOutsideKiteArea = !status[0];
    if (status[0] || mHidingAreaWarningForOSD) {
        ShowKiteAreaWarning(false, false);
    } else if (!status[1]) {
        ShowKiteAreaWarning(true, false);
        if (!status[2]) ChangeActionState(ActionState::ResetCharacterPosition);
    }
}
