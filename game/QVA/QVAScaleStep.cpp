/*
 * Turns a distance and a time into a constant speed, then steps a local scale by it; the caller
 * keeps target and speed between frames and stops on true.
 */
#include "game/QVA/QVAScaleStep.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

using eng::Vector3;

float QVAScaleStep::Speed(Vector3 current, Vector3 target, float seconds) {
    if (!(seconds > 0.0f)) return eng::mathf::cInfinity;
    return Vector3::Distance(current, target) / seconds;
}

bool QVAScaleStep::Advance(eng::Transform& transform, Vector3 target, float speed, float deltaTime) {
    const Vector3 current = transform.LocalScale();
    const Vector3 d = target - current;
    const float remaining = d.Magnitude();
    const float step = speed * deltaTime;
    // An infinite speed gives an infinite step, or NaN when the time step is zero; the negated
    // comparison lands on the target in both cases.
    if (!(remaining > step + cLandingSlack)) {  // also lands when the numbers went bad
        transform.SetLocalScale(target);
        return true;
    }
    transform.SetLocalScale(current + d * (step / remaining));
    return false;
}
