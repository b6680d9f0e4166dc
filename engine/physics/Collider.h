#pragma once
// Base of every collision shape. A collider moves with the nearest enabled Rigidbody on its own
// object or a parent; without one it is static. Layer and tag are those of the owning object.
// Disabling or destroying a collider ends its contacts without an exit notification.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
struct WorldImpl;
struct ColliderProxy;
}  // namespace physics_internal

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports enter, stay and exit and never pushes anything.
    bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger) { mTrigger = trigger; }

    // The body this collider moves with, or null when it is static (as of the last push).
    Rigidbody* AttachedRigidbody() const { return mBody; }
    // Axis-aligned world box around the shape; an empty box at the object when not in a world.
    Bounds WorldBounds() const;
    // Closest hit of the ray on this collider alone within maxDistance (m).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Creation order; contacts and notifications are ordered by it.
    unsigned long long Id() const { return mId; }
    int Layer() const { return GetGameObject().Layer(); }
    const std::string& Tag() const { return GetGameObject().Tag(); }
    bool CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

protected:
    enum class ShapeKind { Box, Sphere, Capsule, Mesh };
    explicit Collider(ShapeKind kind);
    // Subclasses call this when a shape parameter changes; the shape is rebuilt at the next push.
    void MarkShapeDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_internal::WorldImpl;
    friend class PhysicsWorld;

    ShapeKind mKind;
    bool mTrigger = false;
    unsigned long long mId;
    PhysicsWorld* mWorld = nullptr;  // the world this collider is registered in
    Rigidbody* mBody = nullptr;      // attached body, refreshed at each push
    std::unique_ptr<physics_internal::ColliderProxy> mProxy;
};

}  // namespace eng
