/*
 * Resolves the transforms it is given to a collider and an object, and tests whether that target
 * is out of the main camera's view. The references are read again through the accessors on each
 * call, so a target or origin that has gone makes both tests return false. The frustum test works
 * on the collider's bounds and also yields the exit point; the viewport test looks at the position
 * alone.
 */
#include "game/QVA/QVAOffscreenMarker.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using eng::Vector3;

void QVAOffscreenMarker::SetTarget(eng::Transform* target) {
    // A null transform is handled like an object without a collider: the previous target is
    // dropped and the error logged.
    mTarget = target ? target->GetGameObject().GetComponent<eng::Collider>() : nullptr;
    if (!mTarget) eng::log::Error("toolkit", "Offscreen marker target needs a collider");
}

void QVAOffscreenMarker::SetOrigin(eng::Transform* origin) {
    mOrigin = origin ? &origin->GetGameObject() : nullptr;
}

void QVAOffscreenMarker::ShowMarker(bool show) {
    // A request made before both references are set is dropped, not remembered, so the caller has
    // to repeat it afterwards.
    if (mTarget && mOrigin) mEnabled = show;
}

eng::Transform* QVAOffscreenMarker::Origin() const {
    eng::GameObject* o = mOrigin.Get();
    return o ? &o->GetTransform() : nullptr;
}

eng::Transform* QVAOffscreenMarker::TargetTransform() const {
    eng::Collider* t = mTarget.Get();
    return t ? &t->GetTransform() : nullptr;
}

bool QVAOffscreenMarker::TargetOffscreen(Vector3& worldIntersect, Vector3& worldOriginIntersectDirection,
                                         float& worldOriginIntersectionDistance, bool isShowing) const {
    worldIntersect = Vector3::Zero();
    worldOriginIntersectDirection = Vector3::Zero();
    worldOriginIntersectionDistance = cNoIntersection;
    const eng::Transform* origin = Origin();
    const eng::Transform* target = TargetTransform();
    const eng::Camera* camera = eng::Camera::Main();
    if (!origin || !target || !isShowing || !camera) return false;
    const eng::FrustumPlanes planes = camera->CalculateFrustumPlanes();
    if (eng::Camera::TestPlanesAABB(planes, mTarget->WorldBounds())) return false;

    const Vector3 from = origin->Position();
    const Vector3 direction = (target->Position() - from).Normalized();
    worldOriginIntersectDirection = direction;
    const eng::Ray ray(from, direction);
    bool hit = false;
    // The planes are compared by distance along the ray and the nearest crossing wins: crossings
    // at 12, 5 and 30 m leave 5 m and the point 5 m from the origin. Starting from 99999 lets the
    // first real crossing replace it.
    for (const eng::Plane& plane : planes) {
        float enter = 0.0f;
        if (plane.Raycast(ray, enter) && enter < worldOriginIntersectionDistance) {
            worldOriginIntersectionDistance = enter;
            worldIntersect = from + direction * enter;
            hit = true;
        }
    }
    // Without a crossing the result is false even though the bounds are out of view; the direction
    // has been filled in by then.
    return hit;
}

bool QVAOffscreenMarker::TargetOffscreen(bool isShowing) const {
    const eng::Transform* origin = Origin();
    const eng::Transform* target = TargetTransform();
    const eng::Camera* camera = eng::Camera::Main();
    if (!origin || !target || !isShowing || !camera) return false;
    const Vector3 vp = camera->WorldToViewportPoint(target->Position());
    // The depth check is needed because a point behind the camera can still project to x and y
    // between 0 and 1.
    const bool onScreen = vp.z > 0.0f && vp.x > 0.0f && vp.x < 1.0f && vp.y > 0.0f && vp.y < 1.0f;
    return !onScreen;
}
