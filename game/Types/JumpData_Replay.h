#pragma once
// The jump summary of one recorded frame; base of the live jump record. The member order is the order
// a recording stores them.
#include <memory>

#include "game/Types/AirTrickDescriptor.h"

class JumpData_Replay {
public:
    const std::shared_ptr<const AirTrickDescriptor>& TrickDescription() const { return mTrickDescription; }
    float TakeoffSpeed() const { return mTakeoffSpeed; }
    ::BoardGrabType CurrentGrab() const { return mCurrentGrab; }
    void SetCurrentGrab(::BoardGrabType value) { mCurrentGrab = value; }
    float LandingSpeed() const { return mLandingSpeed; }
    void SetLandingSpeed(float value) { mLandingSpeed = value; }
    float TimeInAir() const { return mTimeInAir; }
    void SetTimeInAir(float value) { mTimeInAir = value; }
    float AnimInAirPerc() const { return mAnimInAirPerc; }
    void SetAnimInAirPerc(float value) { mAnimInAirPerc = value; }
    float TimeLanded() const { return mTimeLanded; }
    void SetTimeLanded(float value) { mTimeLanded = value; }
    float RotationAchievedPerc() const { return mRotAchievedPerc; }
    void SetRotationAchievedPerc(float value) { mRotAchievedPerc = value; }
    bool AnimTakingOff() const { return mAnimTakingOff; }
    void SetAnimTakingOff(bool value) { mAnimTakingOff = value; }
    bool AnimLanding() const { return mAnimLanding; }
    void SetAnimLanding(bool value) { mAnimLanding = value; }
    bool HasLanded() const { return mHasLanded; }
    void SetHasLanded(bool value) { mHasLanded = value; }
    bool ToesideTakeoff() const { return mToesideTakeoff; }
    void SetToesideTakeoff(bool value) { mToesideTakeoff = value; }
    bool DataValid() const { return mDataValid; }
    void SetDataValid(bool value) { mDataValid = value; }

    // Null: the record no longer holds a jump (only the valid flag drops). Otherwise copies the live
    // jump's summary, sharing its trick description.
    void UpdateJumpData_Replay(const JumpData_Replay* jumpData);
    JumpData_Replay ShallowCopy_JumpData_Replay() const { return *this; }

    std::shared_ptr<const AirTrickDescriptor>
        mTrickDescription;           // shared, never copied; null if never a jump
    ::BoardGrabType mCurrentGrab{};  // grab held (NONE 0)
    float mTakeoffSpeed = 0.0f;      // m/s, signed, at take-off
    float mLandingSpeed = 0.0f;      // sign of the speed after landing
    float mTimeInAir = 0.0f;         // s airborne so far
    float mAnimInAirPerc = 0.0f;     // 0..1 in-air pose blend
    float mTimeLanded = 0.0f;        // s of game time at touchdown
    float mRotAchievedPerc = 0.0f;   // 0..1 of the required rotation
    bool mAnimTakingOff = false;
    bool mAnimLanding = false;
    bool mHasLanded = false;
    bool mToesideTakeoff = false;
    bool mDataValid = false;  // the record holds a jump
};
