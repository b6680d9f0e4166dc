/*
 * Moves the edge of the wind window smoothly toward a target angle and keeps the matching
 * horizontal normal. Reinitialise sets the side and puts the edge at rest at its widest angle;
 * UpdateNormal then advances it by one time step. Each step picks a target from the upwind rating
 * and board direction, limits the speed with EaseSpeed, and integrates speed into angle. Speed and
 * angle carry over between steps, so the edge never jumps.
 */
#include "game/KiteSurf/Kite/WindWindow.h"

#include "engine/math/Mathf.h"
#include "game/QVA/QVAMath.h"

namespace {

// Unit vector in the x-z plane: 0 degrees gives -x, 90 gives +z and 180 gives +x.
eng::Vector3 NormalForAngle(float degrees) {
    const float rad = degrees * eng::mathf::cDeg2Rad;
    return {-eng::mathf::Cos(rad), 0.0f, eng::mathf::Sin(rad)};
}
}  // namespace

void WindWindow::Reinitialise(bool isPositive) {
    mCurrentEdgeSpeed = 0.0f;
    mCurrentEdgeAng = mMaxWindowEdgeAngle;
    mCurrentNormal = NormalForAngle(mCurrentEdgeAng);
    mIsPositive = isPositive;
    mNeutralPosition = true;
}

// Half a sine wave from 0 to full speed: at half the ease distance it gives half the speed. A zero
// ease distance skips the division for any distance of zero or more.
float WindWindow::EaseSpeed(float distance, float easeDistance, float speed) {
    if (distance < easeDistance)
        return speed *
               (eng::mathf::Sin(eng::mathf::cPi * distance / easeDistance - eng::mathf::cPi / 2.0f) + 1.0f) /
               2.0f;
    return speed;
}

void WindWindow::UpdateNormal(CharacterState characterState, eng::Vector3 boardVelocity, float upwindRating,
                              eng::Vector3 harnessPosition, eng::Vector3 kitePosition, float deltaTime) {
    using namespace eng;
    mNeutralPosition = true;

    float rating = upwindRating;
    if (characterState == CharacterState::InAir && rating < cInAirMinRating) rating = cInAirMinRating;

    float desired = mMaxWindowEdgeAngle;
    if (!QVAMath::Approximately(rating, 0.0f)) {
        // A higher rating moves the target from the maximum angle toward the minimum. With limits
        // of 90 and 60, a rating of 0.5 gives 75, mirrored to 105 on the negative side.
        const float a = mMaxWindowEdgeAngle - (mMaxWindowEdgeAngle - mMinWindowEdgeAngle) * rating;
        if (mIsPositive && boardVelocity.x >= 0.0f) {
            desired = a;
            mNeutralPosition = false;
        } else if (!mIsPositive && boardVelocity.x <= 0.0f) {
            desired = 180.0f - a;
            mNeutralPosition = false;
        }
    }

    const float angle = mCurrentEdgeAng;
    const float speed = mCurrentEdgeSpeed;
    const float diff = desired - angle;
    float step = mAcceleration * deltaTime;
    if (diff < 0.0f) step = -step;

    float cap;
    if ((diff < 0.0f && speed > 0.0f) || (diff > 0.0f && speed < 0.0f)) {
        // An eased cap here could clamp a wrong-way speed to almost nothing in a single step.
        cap = mMaxEdgeSpeed;  // moving away from the target: brake at full rate
    } else if (mNeutralPosition) {
        cap = EaseSpeed(mathf::Abs(diff), mAngToStartSlowing, cNeutralEdgeSpeed);
    } else {
        cap = EaseSpeed(mathf::Abs(diff), mAngToStartSlowing, mMaxEdgeSpeed);
        // The kite already outside this edge: close in more gently, the further out the gentler. Its
        // bearing is worked out here only: the acos is the dearest part of the step.
        const Vector3 toKite(kitePosition.x - harnessPosition.x, 0.0f, kitePosition.z - harnessPosition.z);
        const float bearing = Vector3::Angle(Vector3::Forward(), toKite);
        // The bearing is unsigned, so the negative side is mirrored to compare with the edge
        // angle.
        const float kiteAngle = mIsPositive ? bearing : 180.0f - bearing;
        const bool kiteBeyond = mIsPositive ? angle < kiteAngle : kiteAngle < angle;
        // A kite just beyond the edge takes almost nothing off the cap; at mAngToStartSlowing or
        // further the cap is 0 and the edge holds still.
        if (kiteBeyond)
            cap = mathf::Min(cap, mMaxEdgeSpeed - EaseSpeed(mathf::Abs(kiteAngle - angle), mAngToStartSlowing,
                                                            mMaxEdgeSpeed));
    }

    // The speed is updated first and the angle uses the new value.
    mCurrentEdgeSpeed = mathf::Clamp(speed + step, -cap, cap);
    mCurrentEdgeAng = angle + mCurrentEdgeSpeed * deltaTime;
    mCurrentNormal = NormalForAngle(mCurrentEdgeAng);
}
