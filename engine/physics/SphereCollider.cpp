/*
 * Stores the sphere's local centre and radius, marking the shape dirty on each change.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::SetCenter(Vector3 c) {
    mCenter = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    mRadius = r;
    MarkShapeDirty();
}

}  // namespace eng
