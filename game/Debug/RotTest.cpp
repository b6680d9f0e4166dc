/*
 * Runs a jump as three states advanced by OnPhysicsStep: Pop tilts the board toward the lines,
 * InAir spins it, and Land, which has no way out, turns it to mLandingRotation.
 * mStateStartRotation and mStateTimer feed the slerps of all three; the timer runs on from Pop
 * into InAir and restarts only at landing. mRotationRequired is set at take-off and worked down
 * from the heading measured in the air.
 */
#include "game/Debug/RotTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/QVA/QVAMath.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
constexpr float cPi = 3.14159265f;
constexpr float cHalfPi = 1.5707964f;
constexpr float cEaseRate = 4.1887903f;      // 1/s: pi / JUMP_TO_LINES_TIME, a half sine over the turn
constexpr float cMinRotationToSpin = 45.0f;  // degrees: closer than this, the board lands
}  // namespace

float RotTest::LandingShare(float stateTimer, float timeForLanding) {
    if (timeForLanding <= 0.0f) return 1.0f;
    return std::clamp(stateTimer / timeForLanding, 0.0f, 1.0f);
}

float RotTest::LandingEase() const {
    if (mTimeForLanding <= 0.0f) return 1.0f;
    const float s = std::sin(cPi / mTimeForLanding * std::max(mTimeForLanding - mStateTimer, 0.0f) - cHalfPi);
    const float e = 1.0f - (s + 1.0f) / 2.0f;
    const float eased = e * e;
    eng::log::Info("rigs", "landing ease " + std::to_string(eased));
    return eased;
}

eng::Transform* RotTest::Board() const {
    return pBoard ? &pBoard.Get()->GetTransform() : nullptr;
}

void RotTest::OnStart() {
    if (eng::Transform* board = Board()) mStateStartRotation = board->Rotation();
    const eng::Color colours[2] = {{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* ray =
            GetGameObject().GetScene().CreateObject(i == 0 ? "RayForward" : "RayFlat", &GetTransform());
        auto* line = ray->AddComponent<eng::LineRenderer>();
        line->SetPositionCount(2);
        line->SetWidth(0.03f, 0.03f);
        line->SetColors(colours[i], colours[i]);
        mRays[i] = ray;
    }
}

void RotTest::OnPhysicsStep() {
    eng::Transform* board = Board();
    if (!board) return;
    const float dt = eng::Time::DeltaTime();
    switch (mJumpState) {
        case JumpState::Pop:
            mAccumulatedJumpRotation -= mPopRotationSpeed * dt;
            if (JumpToLines(*board)) {
                mJumpTime = JUMP_TIME;
                mJumpState = JumpState::InAir;
                InitiateJump(*board);
            }
            break;
        case JumpState::InAir:
            mJumpTime -= dt;
            JumpToLines(*board);
            if (pStraightJump) {
                // A straight jump waits until the ease in JumpToLines has reached 1.
                if (mStateTimer > JUMP_TO_LINES_TIME) InitiateLanding(*board);
            } else if (std::abs(mRotationRequired) < cMinRotationToSpin) {
                InitiateLanding(*board);
            } else {
                // Counts the turn that JumpToLines just applied before the next share is worked
                // out, so the share comes from what is really left.
                UpdateJumpRotation(*board);
                // What is left is spread over the air time before the landing; the last step takes it all.
                const float airLeft = mJumpTime - TIME_FOR_LANDING;
                // With 300 degrees left, 1.5 s of air and a 0.02 s step, this subtracts 300 / 1.5
                // * 0.02 = 4 degrees. The airLeft < dt case also keeps zero and negative times out
                // of the division.
                mAccumulatedJumpRotation -=
                    airLeft < dt ? mRotationRequired : mRotationRequired / airLeft * dt;
            }
            break;
        case JumpState::Land:
            mJumpTime -= dt;
            board->SetRotation(Quaternion::Slerp(mStateStartRotation, mLandingRotation,
                                                 LandingShare(mStateTimer, mTimeForLanding)));
            break;
    }
    mStateTimer += dt;
    DrawRays(*board);
}

// Slerps from the stored start rotation to one whose up lies along d, with the accumulated spin
// about that up. For d = (0, 3, 4), p is (-1, 0, 0) and the unspun forward (0, -4, 3), at right
// angles to d. Returns true once the board's up is closer to d than the world's up is, here under
// about 53 degrees. The two objects must be apart horizontally, or p has no direction.
bool RotTest::JumpToLines(eng::Transform& board) {
    const Vector3 d = GetTransform().Position() - board.Position();
    const Vector3 n = Vector3{d.x, 0.0f, d.z}.Normalized();
    const Vector3 p{-n.z, 0.0f, n.x};
    const Quaternion target = Quaternion::LookRotation(Vector3::Cross(d, p), d) *
                              Quaternion::AngleAxis(mAccumulatedJumpRotation, Vector3::Up());
    // A half sine from 0 to 1 over the first JUMP_TO_LINES_TIME of the state.
    const float e =
        1.0f -
        (std::sin(std::max(JUMP_TO_LINES_TIME - mStateTimer, 0.0f) * cEaseRate - cHalfPi) + 1.0f) / 2.0f;
    // At 0.375 s the ease e is 0.5, and from 0.75 s on it stays 1.
    board.SetRotation(Quaternion::Slerp(mStateStartRotation, target, e));
    if ((mTakeoffSpeed >= 0.0f && mTakeoffDirection.x < 0.0f) ||
        (mTakeoffSpeed <= 0.0f && mTakeoffDirection.x > 0.0f))
        eng::log::Debug("rigs", "Need to reverse ground left dude");
    return Vector3::Angle(board.Up(), d) < Vector3::Angle(Vector3::Up(), d);
}

void RotTest::InitiateJump(eng::Transform& board) {
    mRotationAchieved = 0.0f;
    mTakeoffSpeed = -1.0f;
    mTakeoffDirection = board.Right();
    mTakeoffDirection.y = 0.0f;
    const float a = QVAMath::Vector3_AngleXZ(mTakeoffDirection);
    float b = (mTakeoffDirection * mTakeoffSpeed).x >= 0.0f ? -30.0f : -150.0f;
    if (mTakeoffSpeed < 0.0f) b += 180.0f;
    const float asked = mTakeoffSpeed < 0.0f ? -pJumpRotationRequired : pJumpRotationRequired;
    // The signed turn still to make, whole turns included. A request of -360 with the negative
    // take-off speed makes asked 360, so an Angle_Sub result of 60 leaves 60 - 360 = -300.
    mRotationRequired = QVAMath::Angle_Sub(a, b) - asked;
    mLandingRotation = Quaternion::AngleAxis(a - mRotationRequired, Vector3::Up());
    mLastJumpRotationAngle = a;
}

// What is added to one total is taken from the other, so their sum stays what it was at take-off.
void RotTest::UpdateJumpRotation(eng::Transform& board) {
    const float a = QVAMath::Vector3_AngleXZ(board.Right());
    const float s = QVAMath::Angle_Sub(a, mLastJumpRotationAngle);
    mRotationAchieved -= s;
    mRotationRequired += s;
    mLastJumpRotationAngle = a;
}

void RotTest::InitiateLanding(eng::Transform& board) {
    mStateTimer = 0.0f;
    mStateStartRotation = board.Rotation();
    mJumpState = JumpState::Land;
    // All the air time left goes to the landing, so one begun with 0.8 s to go takes 0.8 s; at
    // zero or below, LandingShare ends it at once.
    mTimeForLanding = mJumpTime;
}

void RotTest::DrawRays(eng::Transform& board) {
    mRayForward = board.Forward();
    mRayFlatForward = Vector3{mRayForward.x, 0.0f, mRayForward.z}.Normalized();
    const Vector3 from = board.Position();
    // Same order as the rays made in OnStart: forward first, flattened second.
    const Vector3 ends[2] = {mRayForward, mRayFlatForward};
    for (int i = 0; i < 2; ++i)
        if (auto* line = mRays[i] ? mRays[i].Get()->GetComponent<eng::LineRenderer>() : nullptr) {
            line->SetPosition(0, from);
            line->SetPosition(1, from + ends[i] * cRayLength);
        }
}
