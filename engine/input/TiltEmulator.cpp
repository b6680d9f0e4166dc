#include "engine/input/TiltEmulator.h"

#include "engine/math/Mathf.h"

namespace eng {

void TiltEmulator::SetTarget(float x, float y) {
    if (!(x == x)) x = 0.0f;  // NaN from a bad stick reading
    if (!(y == y)) y = 0.0f;
    mTargetRoll = mathf::Clamp(x, -1.0f, 1.0f) * cMaxRollDegrees;
    mTargetPitch = mathf::Clamp(y, -1.0f, 1.0f) * cMaxPitchDegrees;
}

Vector3 TiltEmulator::Step(float seconds) {
    if (seconds > 0.0f) {
        const float k = 1.0f - mathf::Exp(-seconds / cEaseSeconds);
        mRoll += (mTargetRoll - mRoll) * k;
        mPitch += (mTargetPitch - mPitch) * k;
    }
    return Acceleration();
}

Vector3 TiltEmulator::Acceleration() const {
    // Gravity in device axes: the neutral hold's angle in the y-z plane is -135 degrees from +y
    // toward +z, and pitching adds to it; rolling right tips gravity toward +x and shortens the
    // y-z part without turning it.
    const float yz = (-135.0f + mPitch) * mathf::cDeg2Rad;
    const float roll = mRoll * mathf::cDeg2Rad;
    const float across = mathf::Cos(roll);
    return {mathf::Sin(roll), across * mathf::Cos(yz), across * mathf::Sin(yz)};
}

void TiltEmulator::Reset() {
    mTargetRoll = mTargetPitch = mRoll = mPitch = 0.0f;
}

}  // namespace eng
