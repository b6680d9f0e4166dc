/*
 * Setters that store the box's dimensions and flag its shape for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::SetCenter(Vector3 c) {
    mCenter = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 s) {
    mSize = s;
    MarkShapeDirty();
}

}  // namespace eng
