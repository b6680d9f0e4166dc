/*
 * Starts a jump record, either new or reused in place for the next jump. The constructor only
 * forwards to Reinitialise, so both give the same starting state.
 */
#include "game/Types/JumpData.h"

#include <utility>

JumpData::JumpData(std::shared_ptr<const AirTrickDescriptor> trickDescription, eng::Vector3 takeoffDir,
                   float takeoffSpeed, float popScore, bool jumpStartingToeside) {
    Reinitialise(std::move(trickDescription), takeoffDir, takeoffSpeed, popScore, jumpStartingToeside);
}

void JumpData::Reinitialise(std::shared_ptr<const AirTrickDescriptor> trickDescription,
                            eng::Vector3 takeoffDir, float takeoffSpeed, float popScore,
                            bool jumpStartingToeside) {
    // Everything not named below goes back to its made-fresh value.
    JumpData_Replay& base = *this;
    // Assigning through the base reference resets only the inherited part, and must come before
    // the inherited fields are set below. This class's own fields are reset one by one, so a new
    // one needs its own line here.
    base = JumpData_Replay{};
    mDataValid = true;
    mTrickDescription = std::move(trickDescription);
    mTakeoffSpeed = takeoffSpeed;
    mAnimTakingOff = true;
    mCurrentGrab = BoardGrabType::NONE;

    mLandingRotation = eng::Quaternion::Identity();
    mTakeoffDir = takeoffDir;
    // Only the direction's heading counts: (0, 0, 2) at 5 m/s gives (0, 0, 5). mTakeoffDir keeps
    // the length it was given.
    mVelocity = takeoffDir.Normalized() * takeoffSpeed;
    mRotationRequired = 0.0f;
    mRotationAchieved = 0.0f;
    mMaxHeight = 0.0f;
    mGroundDistance = 0.0f;
    mPopScore = popScore;
    mDeltaRotation = 0.0f;
    mDeltaHeight = 0.0f;
    mTimeToLand = cTimeToLandUnknown;
    mGrabTime = 0.0f;
    mRotateToAxisTensionPerc = 0.0f;
    mAnimLandingLast = false;
    mToesideTakeoff = jumpStartingToeside;
    mToesideLanding = false;
    mJumpState = JumpState::Pop;
    mWipeout = WipeoutType::None;
}
