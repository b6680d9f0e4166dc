#include "game/Debug/Debug_Bar.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
// Looks along `v` with its up in the plane of `v` and the locator's up.
Quaternion AimAlong(Vector3 v, Vector3 locatorUp) {
    return Quaternion::LookRotation(v, Vector3::Cross(v, Vector3::Cross(locatorUp, v)));
}
}  // namespace

void Debug_Bar::UpdateBar(Vector3 kitePosition) {
    if (!pBarLocator) return;
    const eng::Transform& locator = pBarLocator.Get()->GetTransform();
    const Vector3 at = locator.Position();
    const Vector3 toKite = kitePosition - at;
    Quaternion aim = AimAlong(toKite, locator.Up());
    if (Quaternion::Angle(locator.Rotation(), aim) >= cMaxAimAngle) {
        // Too far round: aim just past 75 degrees off the forward, on the kite's side of it.
        const Vector3 forward = locator.Forward();
        const Vector3 side = Vector3::Cross(Vector3::Cross(forward, toKite), forward).Normalized();
        const Vector3 substitute = at + forward * cBentAimForward + side * cBentAimSide;
        aim = AimAlong(substitute - at, locator.Up());
    }
    GetTransform().SetRotation(aim);
    GetTransform().SetPosition(at);
}
