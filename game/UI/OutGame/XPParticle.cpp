/*
 * Moves one dot in two phases: a slowing fan-out, then an accelerating flight to a target fixed at
 * launch. Initialise sets up the flight, and Advance steps it until the dot arrives and raises
 * XPParticleReachedTarget. A listener may Reset the dot during that event, so Advance checks
 * mInUse before it writes the position again.
 */
#include "game/UI/OutGame/XPParticle.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace {
// A zero direction has no heading: straight up keeps the dot on the canvas.
eng::Vector3 Heading(eng::Vector3 v) {
    return v.SqrMagnitude() > 1e-12f ? v.Normalized() : eng::Vector3::Up();
}
}  // namespace

void XPParticle::Reset() {
    SetImageOpacity(0.0f);
    GetGameObject().SetActive(false);
    mPosition = eng::Vector3::Zero();
    mInUse = false;
    mTimeAlive = 0.0f;
    mIndex = 0;
}

void XPParticle::Initialise(eng::Vector3 canvasStartPos, eng::Vector3 direction, eng::Vector3 targetPosition,
                            int index) {
    mPosition = canvasStartPos;
    SetImageOpacity(1.0f);
    mInUse = true;
    mTimeAlive = 0.0f;
    mDirection = Heading(direction);
    mTargetPosition = targetPosition;
    mInitialSpeed = eng::Random::Range(cMinSpeed, cMaxSpeed);
    mSpeed = mInitialSpeed;
    mMaxSpeed = cTopSpeedFactor * mInitialSpeed;
    mIndex = index;
}

void XPParticle::SetImageOpacity(float alpha) {
    mOpacity = alpha;
}

void XPParticle::Advance(float dt) {
    mTimeAlive += dt;
    const float t = mTimeAlive;
    // Later dots of a burst turn later: index 4 fans out for 0.25 + 4 * 0.075 = 0.55 s.
    const float a = FanOutTime(mIndex);
    const eng::Vector3 position = mPosition;
    if (t <= a) {
        // Halfway through the fan-out, a starting speed of 80 has dropped to 10 + 70 * 0.5 = 45.
        mSpeed = eng::mathf::Lerp(cFanOutEndSpeed, mInitialSpeed, eng::mathf::Clamp01((a - t) / a));
    } else {
        const eng::Vector3 v = mTargetPosition - position;
        // The blended vector is not of unit length; Heading normalises it for the move, so only
        // mSpeed sets the pace.
        mDirection = eng::Vector3::Lerp(mDirection, v, t - a);
        mSpeed = std::min(mSpeed + cHomingGain * (t - a), mMaxSpeed);
        const float distance = v.Magnitude();
        // With 3 units left and a 0.02 s frame the speed becomes 150, so the move below covers
        // exactly those 3 units.
        if (distance <= mSpeed * dt) {
            // Lands on the target this step; a zero frame time keeps the speed as it is.
            if (dt > 0.0f) mSpeed = distance / dt;
            mDirection = v;
            XPParticleReachedTarget.Raise(this);
            if (!mInUse) return;  // recycled by the listener
        }
    }
    mPosition = position + Heading(mDirection) * (mSpeed * dt);
}
