#pragma once
// A capsule by centre, radius, total height (caps included) and the local axis it lies along.
// The height scales with the world scale along that axis, the radius by the larger of the other two.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(ShapeKind::Capsule) {}

    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 c);
    float Radius() const { return mRadius; }
    void SetRadius(float r);
    float Height() const { return mHeight; }
    void SetHeight(float h);
    Axis Direction() const { return mDirection; }
    void SetDirection(Axis a);

private:
    Vector3 mCenter;       // m, local
    float mRadius = 0.5f;  // m, before scale
    float mHeight = 2.0f;  // m, end to end, before scale
    Axis mDirection = Axis::Y;
};

}  // namespace eng
