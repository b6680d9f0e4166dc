/*
 * Turns the vertical speed of a landing into a timed dip. InitiatePostLanding scales depth and
 * phase times by one hardness value, then FixedUpdatePostLanding, called once per physics step,
 * moves the dip through sinking, holding and rising.
 */
#include "game/KiteSurf/Character/LandingPhysics.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace mathf = eng::mathf;

// With every time at zero, later updates keep the dip at 0 until a landing starts one.
void LandingPhysics::Reset() {
    mTargetAbsorbtionPerc = 0.0f;
    mAbsorbtionPerc = 0.0f;
    mTimeToAbsorbtion = 0.0f;
    mTimeStayAbsorbtion = 0.0f;
    mTimeFromAbsorbtion = 0.0f;
    mTimeSinceLanding = 0.0f;
}

// The sign is dropped, so falling speeds can be passed as they are. For a range of 2 to 10, a
// speed of -4 gives 0.25.
float LandingPhysics::LandingHardness(float verticalSpeed) const {
    const float v = mathf::Abs(verticalSpeed);
    const float lo = pLandingVelocityMinMax.min;
    const float hi = pLandingVelocityMinMax.max;
    if (v < lo) return 0.0f;
    if (v > hi) return 1.0f;
    // A range of no width has no middle: at its value the landing counts as hard.
    if (!(hi > lo)) return 1.0f;
    return (v - lo) / (hi - lo);
}

void LandingPhysics::InitiatePostLanding(eng::Vector3 landingVelocity) {
    const float a = LandingHardness(landingVelocity.y);
    mTargetAbsorbtionPerc = pAbsorbtionMinMax.ScaledValue(a);
    mTimeToAbsorbtion = pTimeToAbsorbtionMinMax.ScaledValue(a);
    mTimeStayAbsorbtion = pTimeStayAbsorbtionMinMax.ScaledValue(a);
    mTimeFromAbsorbtion = pTimeFromAbsorbtionMinMax.ScaledValue(a);
    mAbsorbtionPerc = 0.0f;
    mTimeSinceLanding = 0.0f;
}

void LandingPhysics::FixedUpdatePostLanding() {
    mTimeSinceLanding += eng::Time::FixedDeltaTime();
    const float t = mTimeSinceLanding;
    const float to = mTimeToAbsorbtion;
    const float stay = mTimeStayAbsorbtion;
    const float from = mTimeFromAbsorbtion;
    const float depth = mTargetAbsorbtionPerc;
    // Phases of no length are skipped, so no time divides by zero.
    if (t <= to && to > 0.0f) {
        // A quarter sine: fast at first, easing into full depth.
        mAbsorbtionPerc = mathf::Sin(t / to * mathf::cPi * 0.5f) * depth;
    } else if (t <= to + stay) {
        mAbsorbtionPerc = depth;
    } else if (t <= to + stay + from && from > 0.0f) {
        // Half a cosine wave from full depth to 0; halfway through, half the depth remains.
        mAbsorbtionPerc =
            (mathf::Sin((t - to - stay) / from * mathf::cPi + mathf::cPi * 0.5f) + 1.0f) * 0.5f * depth;
    } else {
        mAbsorbtionPerc = 0.0f;
    }
}
