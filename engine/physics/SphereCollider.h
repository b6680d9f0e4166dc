#pragma once
// A sphere by centre and radius; the radius scales by the largest component of the world scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}

    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 c);
    float Radius() const { return mRadius; }
    void SetRadius(float r);

private:
    Vector3 mCenter;       // m, local
    float mRadius = 0.5f;  // m, before the object's scale
};

}  // namespace eng
