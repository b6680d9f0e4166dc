// Ray casts and bounds.
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"

namespace eng {
namespace {
using physics_internal::FromBt;
using physics_internal::ToBt;
using physics_internal::WorldImpl;

// Closest hit among colliders on the masked layers, triggers optional.
struct MaskedClosestRay : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mMask(mask), mTriggers(triggers) {}
    // Replaces Bullet's own group and mask test, since objects are all inserted with the default
    // groups. Rejected colliders cannot hide those behind them. A mask of 0 rejects everything.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* c = o ? static_cast<const Collider*>(o->getUserPointer()) : nullptr;
        if (!c) return false;
        return (WorldImpl::LayerBit(c->Layer()) & mMask) != 0 && (mTriggers || !c->IsTrigger());
    }
    uint32_t mMask;
    bool mTriggers;
};

// Ray end points; false for a ray that cannot hit anything.
bool RaySpan(const Ray& ray, float& maxDistance, btVector3& from, btVector3& to) {
    // Written as a negated comparison so that a NaN length is refused as well as zero and negative
    // ones.
    if (ray.direction == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
    // Changes the caller's variable on purpose: FillHit must scale the hit fraction by the length
    // actually traced. An infinite ray hit at fraction 0.25 is at 0.25 * 10000 = 2500 m.
    maxDistance = std::fmin(maxDistance, PhysicsWorld::cMaxRayDistance);
    from = ToBt(ray.origin);
    to = ToBt(ray.origin + ray.direction * maxDistance);
    return true;
}

// Call this after hasHit() is true, as it reads the hit object. maxDistance must be the value
// RaySpan returned.
void FillHit(const Ray& ray, float maxDistance, const btCollisionWorld::ClosestRayResultCallback& cb,
             RaycastHit& hit) {
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = ray.origin + ray.direction * hit.distance;
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.collider =
        const_cast<Collider*>(static_cast<const Collider*>(cb.m_collisionObject->getUserPointer()));
}
}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           bool hitTriggers) {
    // Cleared before any early return, so a miss never leaves an older hit behind.
    hit = RaycastHit{};
    btVector3 from, to;
    if (!RaySpan(ray, maxDistance, from, to)) return false;
    // Has to come before the trace, which would otherwise test poses from before pending transform
    // writes.
    mImpl->QuerySync();
    MaskedClosestRay cb(from, to, layerMask, hitTriggers);
    mImpl->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    FillHit(ray, maxDistance, cb, hit);
    return true;
}

// Tests this one collider, whatever its layer or trigger flag, and ignores others in the way.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    hit = RaycastHit{};
    btVector3 from, to;
    if (!mWorld || !RaySpan(ray, maxDistance, from, to)) return false;
    mWorld->mImpl->QuerySync();
    // Asked after the sync, because that may be what first builds the shape and inserts the
    // object.
    if (!mProxy || !mProxy->inWorld) return false;
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    const btCollisionObject* o = mProxy->object.get();
    // Goes straight to the shape at its pose, without the broadphase or a filter. The cast is
    // needed because Bullet takes a non-const object.
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                    o->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    FillHit(ray, maxDistance, cb, hit);
    return true;
}

// A collider that is not in a world yields a box of zero size at its transform's position, so
// callers get a valid place but no extent.
Bounds Collider::WorldBounds() const {
    if (mWorld) mWorld->mImpl->QuerySync();
    if (!mWorld || !mProxy || !mProxy->inWorld) return Bounds(GetTransform().Position(), Vector3::Zero());
    btVector3 mn, mx;
    const btCollisionObject* o = mProxy->object.get();
    // Computed from the shape at its present pose, so it does not depend on the box Bullet stored
    // at its last update.
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

}  // namespace eng
