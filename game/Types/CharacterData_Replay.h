#pragma once
// The rider in one recorded frame, with its own jump summary. The member order is the order a
// recording stores them.
#include "engine/math/Quaternion.h"
#include "game/Types/CharacterState.h"
#include "game/Types/JumpData_Replay.h"
#include "game/Types/TrickSelectionType.h"

class CharacterData_Replay {
public:
    CharacterData_Replay() = default;
    CharacterData_Replay(eng::Quaternion rotation, eng::Vector3 position, eng::Vector3 boardVelocity,
                         float popScoreDuringLoad, float boardSpeed, float boardSpeedNormalised,
                         float boardCarveSpeedNormalised, float boardLeanAngle, float absorbtionPerc,
                         bool riderInWater, ::CharacterState characterState,
                         TrickSelectionType tricksAvailable, const JumpData_Replay& jumpData);

    eng::Vector3 Position() const { return mPosition; }
    eng::Quaternion Rotation() const { return mRotation; }
    ::CharacterState CharacterState() const { return mCharacterState; }
    eng::Vector3 BoardVelocity() const { return mBoardVelocity; }
    float BoardSpeed() const { return mBoardSpeed; }
    float BoardSpeedNormalised() const { return mBoardSpeedNormalised; }
    float BoardCarveSpeedNormalised() const { return mBoardCarveSpeedNormalised; }
    float BoardLeanAngle() const { return mBoardLeanAngle; }
    bool RiderInWater() const { return mRiderInWater; }
    float AbsorbtionPerc() const { return mAbsorbtionPerc; }
    TrickSelectionType TricksAvailable() const { return mTricksAvailable; }
    float PopScoreDuringLoad() const { return mPopScoreDuringLoad; }
    const JumpData_Replay& JumpData() const { return mJumpData; }
    JumpData_Replay& JumpData() { return mJumpData; }

    // Overwrites members 1 to 12, then the jump summary from the live jump (null before the first pop
    // after a rider reset).
    void UpdateCharacterData_Replay(eng::Vector3 position, eng::Quaternion rotation,
                                    ::CharacterState characterState, eng::Vector3 boardVelocity,
                                    float boardSpeed, float boardSpeedNormalised,
                                    float boardCarveSpeedNormalised, float boardLeanAngle,
                                    float absorbtionPerc, bool riderInWater,
                                    TrickSelectionType tricksAvailable, float popScore,
                                    const JumpData_Replay* jumpData);

private:
    eng::Quaternion mRotation{0.0f, 0.0f, 0.0f, 0.0f};  // world rotation of the rider
    eng::Vector3 mPosition;                             // world position (the harness point)
    eng::Vector3 mBoardVelocity;                        // m/s (the jump velocity in the air)
    float mPopScoreDuringLoad = 0.0f;                   // 0..1
    float mBoardSpeed = 0.0f;                           // m/s, signed
    float mBoardSpeedNormalised = 0.0f;
    float mBoardCarveSpeedNormalised = 0.0f;
    float mBoardLeanAngle = 0.0f;  // degrees
    float mAbsorbtionPerc = 0.0f;
    bool mRiderInWater = false;
    ::CharacterState mCharacterState = ::CharacterState::None;
    TrickSelectionType mTricksAvailable = TrickSelectionType::None;
    JumpData_Replay mJumpData;  // owned, made with the record and never replaced
};
