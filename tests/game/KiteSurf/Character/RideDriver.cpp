/*
 * Drives the rider physics from a small action state that trick input and the physics' own
 * requests move between. Each step first derives the rider's state from the action, then runs the
 * physics with that state, and last lets the returned request change state and action for the next
 * step. Input calls only set the action, so their effect on the state shows at the following step.
 * Reset must come before the first step, as the state starts as None.
 */
#include "tests/game/KiteSurf/Character/RideDriver.h"

#include "engine/loop/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"

namespace ridertest {

// The physics is held by reference and must outlive the driver. The cancel event belongs to the
// class, not to one board, so a living driver hears the request of whichever board raises it.
RideDriver::RideDriver(CharacterPhysics& physics) : mPhysics(physics) {
    OnBoardPhysics::CancelLoadRequest.Add(this, &RideDriver::HandleCancelLoad);
}

RideDriver::~RideDriver() {
    OnBoardPhysics::CancelLoadRequest.Remove(this, &RideDriver::HandleCancelLoad);
}

// Standing wins when both flags are set. The counts are kept, so they add up over several resets.
void RideDriver::Reset(eng::Vector3 position, bool isStanding, bool isBodyDragging) {
    mStanding = isStanding;
    mBodyDragging = isBodyDragging;
    mPhysics.Reset(position, isStanding, isBodyDragging);
    mState = isStanding ? CharacterState::Standing
                        : (isBodyDragging ? CharacterState::BodyDragging : CharacterState::OnBoard);
    mStateTimer = 0.0f;
    mAction = Action::Default;
    mTricksAvailable = TrickSelectionType::None;
    mLastRequest = CharacterRequest::None;
    mGrabbing = false;
}

// Asking for the current state leaves its timer running, which lets the update repeat the same
// request at every step of a jump or wipeout.
void RideDriver::ChangeState(CharacterState s) {
    if (s == mState) return;
    mState = s;
    mStateTimer = 0.0f;
}

void RideDriver::UpdateCharacterState() {
    // The timer advances before the switch: at a 0.02 s step, a state entered below reaches the
    // physics with 0, while one entered by a request after the physics is first seen with 0.02.
    mStateTimer += eng::Time::FixedDeltaTime();
    switch (mAction) {
        case Action::Load:
            // The state check makes StartLoading run once per load, not at every step the trick is
            // held.
            if (mState != CharacterState::Loading) {
                mPhysics.StartLoading();
                ChangeState(CharacterState::Loading);
            }
            break;
        case Action::Pop:
            ChangeState(CharacterState::Popping);
            break;
        case Action::Jump:
            ChangeState(CharacterState::InAir);
            break;
        case Action::Wipeout:
            ChangeState(CharacterState::Wipeout);
            break;
        case Action::ResetAfterFall:
            // The turn waits until the board has stopped dead.
            if (mState != CharacterState::ResettingInWater && mPhysics.Speed() == 0.0f) {
                ChangeState(CharacterState::ResettingInWater);
            }
            break;
        case Action::Default:
            break;
    }
    // A cancelled load or a failed pop changes only the action, so the state is brought back here.
    // A normal release has already moved to Popping above and is not caught.
    if (mState == CharacterState::Loading && mAction != Action::Load) {
        ChangeState(CharacterState::OnBoard);
    } else if (mState == CharacterState::Popping && mAction != Action::Pop) {
        ChangeState(CharacterState::OnBoard);
    }
}

CharacterRequest RideDriver::Step(float gameTime, const TerrainManager* terrain,
                                  const GameControlsData& controls, const KiteData& kiteData) {
    UpdateCharacterState();
    // The animation's two values: which side of the rider the kite is on, and a hand on the board.
    const eng::Vector3 toKite = kiteData.Position() - mPhysics.GetTransform().Position();
    // A kite exactly square to the right foot gives 0 and counts as the positive side.
    const bool kiteSidePositive = eng::Vector3::Dot(toKite, mPhysics.RightFootDirection()) >= 0.0f;
    const JumpData* jump = mPhysics.GetJumpData();
    mGrabbing = jump != nullptr && jump->CurrentGrab() != BoardGrabType::NONE;

    const CharacterRequest request = mPhysics.FixedUpdateCharacterPhysics(
        gameTime, terrain, mState, mStateTimer, controls, kiteData, kiteSidePositive, mGrabbing);
    mLastRequest = request;
    if (request != CharacterRequest::None) HandleRequest(request);
    // Asked after the request is handled, so a landing in this step already answers for OnBoard.
    mTricksAvailable = mPhysics.TrickAvailabilityBasedOnPhysics(mState);
    return request;
}

// The default action never leaves InAir, Wipeout or ResettingInWater by itself, so the ending
// requests set the state here. The action checks make a repeated request count once.
void RideDriver::HandleRequest(CharacterRequest request) {
    switch (request) {
        case CharacterRequest::ResetAfterFallInWater:
            if (mAction == Action::Default && !mStanding && !mBodyDragging) {
                mAction = Action::ResetAfterFall;
                ++mCounts.inWaterResets;
            }
            break;
        case CharacterRequest::EndResetAfterFallInWater:
            ChangeState(CharacterState::OnBoard);
            if (mAction == Action::ResetAfterFall) {
                mAction = Action::Default;
                ++mCounts.inWaterResetsEnded;
            }
            break;
        case CharacterRequest::InAirStart:
            if (mAction == Action::Pop) {
                // The state stays Popping until the next step's update turns it into InAir.
                mAction = Action::Jump;
                ++mCounts.airTimeStarted;
            }
            break;
        case CharacterRequest::InAirEndSuccess:
            ChangeState(CharacterState::OnBoard);
            if (mAction == Action::Jump) {
                mAction = Action::Default;
                ++mCounts.jumpsLanded;
                if (const JumpData* j = mPhysics.GetJumpData()) {
                    mCounts.lastMaxHeight = j->MaxHeight();
                    mCounts.lastAirTime = j->TimeInAir();
                }
            }
            break;
        case CharacterRequest::InAirEndWipeout:
            ChangeState(CharacterState::Wipeout);
            if (mAction == Action::Jump) {
                mAction = Action::Wipeout;
                ++mCounts.wipeouts;
            }
            break;
        case CharacterRequest::WipeoutEnd:
            ChangeState(CharacterState::OnBoard);
            if (mAction == Action::Wipeout) {
                mAction = Action::Default;
                ++mCounts.wipeoutsEnded;
            }
            break;
        case CharacterRequest::None:
            break;
    }
}

void RideDriver::HandleCancelLoad() {
    // The board can repeat its request at every step; only the first one during a load counts.
    if (mAction != Action::Load) return;
    mAction = Action::Default;
    ++mCounts.loadsCancelled;
}

void RideDriver::PressTrick() {
    if (mAction != Action::Default || mStanding || mBodyDragging || !mPhysics.RiderIsUpOnBoard()) return;
    mAction = Action::Load;
    ++mCounts.loads;
}

void RideDriver::ReleaseTrick(AirTrickType trick, const KiteData& kiteData) {
    if (mAction != Action::Load) return;
    mAction = Action::Pop;
    // A trick without a descriptor prepares no jump: nothing would take off, so the ride goes on.
    if (mPhysics.PrepareToJump(trick, kiteData)) {
        ++mCounts.pops;
    } else {
        mAction = Action::Default;
    }
}

void RideDriver::CancelTrick() {
    if (mAction == Action::Load) mAction = Action::Default;
}

void RideDriver::PressGrab(BoardGrabType grab) {
    if (mAction == Action::Pop || mAction == Action::Jump) mPhysics.StartBoardGrab(grab);
}

void RideDriver::ReleaseGrab() {
    if (mAction == Action::Jump) mPhysics.EndBoardGrab();
}

}  // namespace ridertest
