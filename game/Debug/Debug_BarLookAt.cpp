#include "game/Debug/Debug_BarLookAt.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

using eng::Vector3;

void Debug_BarLookAt::OnFrame() {
    if (!pTarget || !pBarSpreaderL || !pBarSpreaderR) return;
    const Vector3 target = pTarget.Get()->GetTransform().Position();
    const Vector3 left = pBarSpreaderL.Get()->GetTransform().Position();
    const Vector3 right = pBarSpreaderR.Get()->GetTransform().Position();
    // The normal of the plane through target, left and right, in that order.
    const Vector3 up = Vector3::Cross(left - target, right - target).Normalized();
    GetTransform().SetRotation(eng::Quaternion::LookRotation(target - GetTransform().Position(), up));
}
