#pragma once
// Base of the markers that react when a target leaves the main camera's view: the target (which must
// carry a collider), the origin the marker points from, and two tests of whether the target is off
// screen.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class QVAOffscreenMarker : public eng::Component {
public:
    static constexpr float cNoIntersection = 99999.0f;  // m, the distance when no plane is hit

    // Aims at the collider on the target's object; without one the marker never shows (logged).
    virtual void SetTarget(eng::Transform* target);
    virtual void SetOrigin(eng::Transform* origin);
    virtual void Reset() {}
    // Wanted or not; only once both a target and an origin are set.
    virtual void ShowMarker(bool show);

    bool IsMarkerEnabled() const { return mEnabled; }

protected:
    // Frustum test: true when the target's bounds are wholly outside the main camera's view; then the
    // outputs are the nearest point where the line from the origin toward the target crosses a view
    // plane, the unit direction of that line and the distance to the point. False (outputs zero,
    // zero, 99999) with no origin, target or camera, or when isShowing is false.
    bool TargetOffscreen(eng::Vector3& worldIntersect, eng::Vector3& worldOriginIntersectDirection,
                         float& worldOriginIntersectionDistance, bool isShowing) const;
    // Viewport test: true unless the target's position is in front of the main camera and strictly
    // inside its view.
    bool TargetOffscreen(bool isShowing) const;

    eng::Transform* Origin() const;
    eng::Transform* TargetTransform() const;

    eng::Ref<eng::GameObject> mOrigin;  // the object the marker points from
    eng::Ref<eng::Collider> mTarget;    // the target's collider
    bool mEnabled = false;              // the marker is wanted
};
