#pragma once
// Test rig: a jump-rotation prototype. Each physics step the board is pulled up toward the lines
// (the line from the board to this object), pops, spins in the air about the lines by the rotation
// asked for and lands on a rotation fixed at take-off.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class RotTest : public eng::Component {
public:
    enum class JumpState { Pop = 0, InAir, Land };

    static constexpr float JUMP_TO_LINES_TIME = 0.75f;  // s to turn the board up to the lines
    static constexpr float JUMP_TIME = 2.0f;            // s in the air
    static constexpr float TIME_FOR_LANDING = 0.5f;     // s kept back for the landing
    static constexpr float cRayLength = 5.0f;           // m, the drawn board axes

    eng::Ref<eng::GameObject> pBoard;
    eng::Ref<eng::GameObject> pTargetSphere;  // not used
    float pJumpRotationRequired = -360.0f;    // degrees
    bool pStraightJump = false;

    JumpState State() const { return mJumpState; }
    eng::Quaternion LandingRotation() const { return mLandingRotation; }
    float RotationRequired() const { return mRotationRequired; }
    float RotationAchieved() const { return mRotationAchieved; }
    // Share of the landing done after `stateTimer` s of `timeForLanding`: with no time left it lands at once.
    static float LandingShare(float stateTimer, float timeForLanding);
    // The eased share of the landing (squared sine ease); logs its value. Nothing calls it.
    float LandingEase() const;
    // The two drawn axes from the board: its forward, and that flattened to the horizontal.
    eng::Vector3 RayForward() const { return mRayForward; }
    eng::Vector3 RayFlatForward() const { return mRayFlatForward; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    eng::Transform* Board() const;
    bool JumpToLines(eng::Transform& board);
    void InitiateJump(eng::Transform& board);
    void UpdateJumpRotation(eng::Transform& board);
    void InitiateLanding(eng::Transform& board);
    void DrawRays(eng::Transform& board);

    float mPopRotationSpeed = 0.0f;  // degrees/s; nothing sets it
    float mTakeoffSpeed = 0.0f;      // signed board speed at take-off
    eng::Vector3 mTakeoffDirection;
    float mRotationRequired = 0.0f;  // degrees
    float mRotationAchieved = 0.0f;  // degrees
    eng::Quaternion mLandingRotation = eng::Quaternion::Identity();
    float mJumpTime = 0.0f;  // s left in the air
    eng::Quaternion mStateStartRotation = eng::Quaternion::Identity();
    float mLastJumpRotationAngle = 0.0f;    // degrees, the board's last heading
    float mAccumulatedJumpRotation = 0.0f;  // degrees about the lines
    JumpState mJumpState = JumpState::Pop;
    float mTimeForLanding = TIME_FOR_LANDING;  // s
    float mStateTimer = 0.0f;                  // s
    eng::Vector3 mRayForward, mRayFlatForward;
    eng::Ref<eng::GameObject> mRays[2];  // forward (red), flattened (white)
};
