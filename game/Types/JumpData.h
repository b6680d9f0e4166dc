#pragma once
// The record of the jump in progress: made by the jump physics at each pop, filled through the
// jump and its landing, read by everything else. The jump physics writes the fields directly too.
#include "engine/math/Quaternion.h"
#include "game/Types/JumpData_Replay.h"
#include "game/Types/JumpState.h"
#include "game/Types/WipeoutType.h"

class JumpData : public JumpData_Replay {
public:
    // Time to land before the first flight step (s): "not known yet".
    static constexpr float cTimeToLandUnknown = 999.0f;

    JumpData() = default;
    JumpData(std::shared_ptr<const AirTrickDescriptor> trickDescription, eng::Vector3 takeoffDir,
             float takeoffSpeed, float popScore, bool jumpStartingToeside);
    // Starts the record over for a new jump, in place (what the constructor does, with no allocation).
    void Reinitialise(std::shared_ptr<const AirTrickDescriptor> trickDescription, eng::Vector3 takeoffDir,
                      float takeoffSpeed, float popScore, bool jumpStartingToeside);

    eng::Quaternion LandingRotation() const { return mLandingRotation; }
    void SetLandingRotation(eng::Quaternion value) { mLandingRotation = value; }
    eng::Vector3 TakeoffDir() const { return mTakeoffDir; }
    eng::Vector3 Velocity() const { return mVelocity; }
    void SetVelocity(eng::Vector3 value) { mVelocity = value; }
    float RotationRequired() const { return mRotationRequired; }
    void SetRotationRequired(float value) { mRotationRequired = value; }
    float RotationAchieved() const { return mRotationAchieved; }
    void SetRotationAchieved(float value) { mRotationAchieved = value; }
    float MaxHeight() const { return mMaxHeight; }
    void SetMaxHeight(float value) { mMaxHeight = value; }
    float GroundDistanceCovered() const { return mGroundDistance; }
    void SetGroundDistanceCovered(float value) { mGroundDistance = value; }
    float PopScore() const { return mPopScore; }
    float DeltaRotation() const { return mDeltaRotation; }
    void SetDeltaRotation(float value) { mDeltaRotation = value; }
    float DeltaHeight() const { return mDeltaHeight; }
    void SetDeltaHeight(float value) { mDeltaHeight = value; }
    float TimeToLand() const { return mTimeToLand; }
    void SetTimeToLand(float value) { mTimeToLand = value; }
    float TimeGrabbing() const { return mGrabTime; }
    void SetTimeGrabbing(float value) { mGrabTime = value; }
    float RotateToAxisTensionPerc() const { return mRotateToAxisTensionPerc; }
    void SetRotateToAxisTensionPerc(float value) { mRotateToAxisTensionPerc = value; }
    bool AnimLandingLast() const { return mAnimLandingLast; }
    void SetAnimLandingLast(bool value) { mAnimLandingLast = value; }
    bool ToesideLanding() const { return mToesideLanding; }
    void SetToesideLanding(bool value) { mToesideLanding = value; }
    JumpState JumpStatus() const { return mJumpState; }
    void SetJumpStatus(JumpState value) { mJumpState = value; }
    WipeoutType Wipeout() const { return mWipeout; }
    void SetWipeout(WipeoutType value) { mWipeout = value; }

    eng::Quaternion mLandingRotation;        // about the world vertical, to be reached at touchdown
    eng::Vector3 mTakeoffDir;                // right-foot direction at the pop, flattened (y = 0)
    eng::Vector3 mVelocity;                  // m/s
    float mRotationRequired = 0.0f;          // degrees, signed, still to do
    float mRotationAchieved = 0.0f;          // degrees, signed, done since take-off
    float mMaxHeight = 0.0f;                 // m, highest world height
    float mGroundDistance = 0.0f;            // m, horizontal distance from the take-off point
    float mPopScore = 0.0f;                  // 0..1, at the pop
    float mDeltaRotation = 0.0f;             // degrees turned in the last jump step
    float mDeltaHeight = 0.0f;               // m, vertical velocity times the last flight step
    float mTimeToLand = cTimeToLandUnknown;  // s until the sea surface under gravity alone
    float mGrabTime = 0.0f;                  // s with the hand fully on the board
    float mRotateToAxisTensionPerc = 0.0f;   // 0..1, only rises during a jump
    bool mAnimLandingLast = false;
    bool mToesideLanding = false;
    JumpState mJumpState = JumpState::Pop;
    WipeoutType mWipeout = WipeoutType::None;
};
