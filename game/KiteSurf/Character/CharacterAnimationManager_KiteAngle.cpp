// The kite's angle as the animation shows it: which side of the rider the kite is on, held through
// brief crossings, and smoothed so that big jumps ease in.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/JumpData.h"

using eng::Vector3;

namespace {
// In the water the side changes only once the new one has held this long (s), so a kite overhead
// does not make the rider flip back and forth.
constexpr float cInWaterSideHold = 0.08f;
// The side may change only while the kite is within this angle of the rider's front (degrees).
constexpr float cSideSwitchWindow = 30.0f;
// A landing this far off the kite (degrees) keeps the side of the landing direction.
constexpr float cLandingLockAngle = 45.0f;

float Wrap180(float a) {
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}
}  // namespace

float CharacterAnimationManager::KiteAngle(CharacterState state, Vector3 rightFootDirection,
                                           Vector3 kitePosition, bool riderInWater,
                                           const JumpData* jumpData) {
    const Vector3 k = kitePosition - GetTransform().Position();
    const bool inAir = state == CharacterState::InAir;
    const bool midAir = jumpData && inAir && !jumpData->AnimTakingOff() && !jumpData->AnimLanding();

    float g;
    if (riderInWater || state == CharacterState::Wipeout)
        g = QVAMath::Vector3_AngleXZ(GetTransform().InverseTransformPoint(kitePosition)) + 90.0f;
    else if (state == CharacterState::BodyDragging || state == CharacterState::BodyDraggingOnBeach)
        g = QVAMath::Vector3_AngleXZ(k) - QVAMath::Vector3_AngleXZ(rightFootDirection);
    else
        g = QVAMath::Vector3_AngleXZ(k) - QVAMath::Vector3_AngleXZ(rightFootDirection) + 90.0f;
    g = Wrap180(g);
    bool s = g >= 0.0f;

    // Landing: the side follows the landing direction, or is locked to it when the kite is far off.
    if (!inAir) {
        mLockLandingAngleSign = false;
    } else if (!jumpData) {
        eng::log::Error("anim", "Character is in air but jump data is null????");
    } else if (jumpData->AnimLanding()) {
        const float preLanding = g;
        const float gL = Wrap180(QVAMath::Vector3_AngleXZ(k) -
                                 QVAMath::Vector3_AngleXZ(jumpData->LandingRotation() * Vector3::Forward()));
        g = gL;
        if (jumpData->AnimLandingLast()) {
            s = (mLockLandingAngleSign ? preLanding : gL) >= 0.0f;
        } else {
            mTimeKiteAngleOnSameSide = 0.0f;
            if (std::fabs(gL) > cLandingLockAngle) {
                mLockLandingAngleSign = true;
                s = mKiteAnglePositive = mLastKiteAnglePositive = jumpData->LandingSpeed() >= 0.0f;
            } else {
                s = mKiteAnglePositive = gL >= 0.0f;
            }
        }
    }

    if (s == mLastKiteAnglePositive)
        mTimeKiteAngleOnSameSide += eng::Time::FixedDeltaTime();
    else
        mTimeKiteAngleOnSameSide = 0.0f;

    if (!mLockLandingAngleSign &&
        (midAir || state == CharacterState::Wipeout || state == CharacterState::Standing ||
         (g >= -cSideSwitchWindow && g <= cSideSwitchWindow))) {
        if (mTimeKiteAngleOnSameSide > cInWaterSideHold || !riderInWater)
            mKiteAnglePositive = s;
        else if (s != mKiteAnglePositive)
            g = 0.0f;
    }

    float angle = g;
    if (mKiteAnglePositive) {
        if (g < 0.0f) angle = g + 360.0f;
    } else if (g > 0.0f) {
        angle = g - 360.0f;
    }
    mLastKiteAnglePositive = s;

    if (state != CharacterState::Standing && !midAir) {
        const float i = mKiteAngleIntermediate;
        const float d = std::fabs(angle - i);
        const float lo = pMinKiteAngleDeltaToInterpolate, hi = pMaxKiteAngleDeltaToInterpolate;
        if (d > lo && hi > lo) {
            const float share =
                pMaxKiteAngleInterpolate -
                (std::fmin(d, hi) - lo) * (pMaxKiteAngleInterpolate - pMinKiteAngleInterpolate) / (hi - lo);
            angle = i + (angle - i) * share;
        }
    }
    mKiteAngleIntermediate = angle;
    return angle;
}
