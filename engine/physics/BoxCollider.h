#pragma once
// A box by centre and size in the object's local frame, scaled by the object's world scale.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}

    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 c);
    Vector3 Size() const { return mSize; }
    void SetSize(Vector3 s);

private:
    Vector3 mCenter;                 // m, local
    Vector3 mSize = Vector3::One();  // m, local, before the object's scale
};

}  // namespace eng
