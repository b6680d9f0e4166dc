/*
 * Stores the capsule's parameters as given and flags the shape; negative or tiny values are dealt
 * with when it is built.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

void CapsuleCollider::SetCenter(Vector3 c) {
    mCenter = c;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    mRadius = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    mHeight = h;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Axis a) {
    mDirection = a;
    MarkShapeDirty();
}

}  // namespace eng
