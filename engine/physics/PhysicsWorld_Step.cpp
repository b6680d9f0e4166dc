// One physics step: pose pushes, integration and the write-back of moved bodies.
#include <cmath>

#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng::physics_internal {

void WorldImpl::Step(float dt) {
    ++stepCount;
    Push();
    RefreshInertia();
    IntegrateVelocities(dt);
    world->performDiscreteCollisionDetection();
    GatherContacts();
    SolveContacts(dt);
    IntegratePositions(dt);
    // Colliders follow their bodies now, so queries and callbacks see the poses of this step.
    Push();
    Notify();
}

void WorldImpl::Push() {
    for (Rigidbody* b : bodies) {
        const Transform& t = b->GetTransform();
        const unsigned long long v = t.Version();
        if (v == b->mSyncedVersion) continue;
        // The game moved the body (or a parent): it takes that pose and keeps its velocity.
        b->mPosition = t.Position();
        b->mRotation = Quaternion::Normalize(t.Rotation());
        b->mSyncedVersion = v;
    }
    const bool all = attachmentsDirty;
    attachmentsDirty = false;
    for (Collider* c : colliders) {
        const unsigned long long v = c->GetTransform().Version();
        if (all || v != c->mProxy->syncedVersion || c->mProxy->shapeDirty) PushCollider(*c, v, all);
    }
}

void WorldImpl::PushCollider(Collider& c, unsigned long long version, bool reattach) {
    ColliderProxy& p = *c.mProxy;
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserPointer(&c);
    }
    // The body a collider moves with changes only when a body comes or goes (reattach) or when
    // something in its scene is re-parented; a mere move keeps it.
    const unsigned long long hierarchy = c.GetGameObject().GetScene().HierarchyVersion();
    if (reattach || hierarchy != p.attachedAtHierarchy) {
        RefreshAttachment(c);
        p.attachedAtHierarchy = hierarchy;
    }
    const Vector3 scale = c.GetTransform().LossyScale();
    if (p.shapeDirty || !(scale == p.builtScale) || !p.hasShape) {
        // Bullet must not hold a shape while it is replaced.
        RemoveObject(c);
        BuildShape(c, scale);
    }
    p.object->setWorldTransform(ColliderWorldTransform(c));
    if (!p.inWorld)
        InsertObject(c);
    else
        world->updateSingleAabb(p.object.get());
    p.syncedVersion = version;
}

void WorldImpl::RefreshAttachment(Collider& c) {
    Rigidbody* body = nullptr;
    // Walks the components in place: this runs for every moving collider each step.
    for (Transform* t = &c.GetTransform(); t && !body; t = t->Parent())
        for (const auto& component : t->GetGameObject().Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->mWorld == owner) {
                body = rb;
                break;
            }
        }
    if (body == c.mBody) return;
    c.mBody = body;
    // Broadphase pairs depend on which body a collider moves with: enter Bullet afresh.
    if (c.mProxy->inWorld) {
        RemoveObject(c);
        InsertObject(c);
    }
}

void WorldImpl::InsertObject(Collider& c) {
    ColliderProxy& p = *c.mProxy;
    if (p.inWorld || !p.hasShape) return;
    // Static shapes sleep in Bullet so its per-step box update skips them (the terrain mesh).
    p.object->forceActivationState(c.mBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.inWorld = true;
}

void WorldImpl::RemoveObject(Collider& c) {
    if (!c.mProxy || !c.mProxy->inWorld) return;
    world->removeCollisionObject(c.mProxy->object.get());
    c.mProxy->inWorld = false;
}

void WorldImpl::RefreshInertia() {
    for (Rigidbody* b : bodies) b->mHasInertiaSource = false;
    // A body turns like a solid of its first (lowest id) solid collider, about its own origin.
    for (Collider* c : colliders) {
        Rigidbody* b = c->mBody;
        if (!b || b->mHasInertiaSource || c->mTrigger || !c->mProxy->hasShape) continue;
        b->mHasInertiaSource = true;
        const btCollisionShape* shape = c->mProxy->object->getCollisionShape();
        btVector3 inertia(0, 0, 0);
        if (shape->isConvex()) {
            shape->calculateLocalInertia(b->mMass, inertia);
        } else {
            btVector3 mn, mx;
            btTransform id;
            id.setIdentity();
            shape->getAabb(id, mn, mx);
            const btVector3 e = mx - mn;
            const float k = b->mMass / 12.0f;
            inertia.setValue(k * (e.y() * e.y() + e.z() * e.z()), k * (e.x() * e.x() + e.z() * e.z()),
                             k * (e.x() * e.x() + e.y() * e.y()));
        }
        auto inv = [](float i) { return i > 1e-9f ? 1.0f / i : 0.0f; };
        b->mInverseInertia = {inv(inertia.x()), inv(inertia.y()), inv(inertia.z())};
    }
    for (Rigidbody* b : bodies) {
        if (b->mHasInertiaSource) continue;
        // No solid collider: a solid ball of 0.5 m radius.
        const float i = 0.4f * b->mMass * 0.25f;
        b->mInverseInertia = {1.0f / i, 1.0f / i, 1.0f / i};
    }
}

void WorldImpl::IntegrateVelocities(float dt) {
    const Vector3 g = PhysicsWorld::Gravity();
    for (Rigidbody* b : bodies) {
        if (b->mKinematic || b->mSleeping) {
            b->mForce = b->mTorque = Vector3::Zero();
            b->mVelocityChange = b->mAngularVelocityChange = Vector3::Zero();
            continue;
        }
        // Semi-implicit Euler, velocity half: v += (g + F/m) dt + dv.
        const Vector3 acceleration = (b->mUseGravity ? g : Vector3::Zero()) + b->mForce / b->mMass;
        b->mVelocity = b->mVelocity + acceleration * dt + b->mVelocityChange;
        if (b->mDrag > 0.0f) b->mVelocity *= std::fmax(0.0f, 1.0f - b->mDrag * dt);
        const Mat3 inverseInertia = Mat3::Rotated(b->mRotation, b->mInverseInertia);
        b->mAngularVelocity =
            b->mAngularVelocity + inverseInertia * b->mTorque * dt + b->mAngularVelocityChange;
        if (b->mAngularDrag > 0.0f) b->mAngularVelocity *= std::fmax(0.0f, 1.0f - b->mAngularDrag * dt);
        b->mForce = b->mTorque = Vector3::Zero();
        b->mVelocityChange = b->mAngularVelocityChange = Vector3::Zero();
    }
}

void WorldImpl::IntegratePositions(float dt) {
    for (Rigidbody* b : bodies) {
        const int slot = b->mSolverIndex;
        b->mSolverIndex = -1;
        if (b->mKinematic || b->mSleeping) continue;
        // Position half: x += v dt (plus the contact solver's position-only push).
        Vector3 x = b->mPosition + b->mVelocity * dt;
        Vector3 w = b->mAngularVelocity;
        if (slot >= 0) {
            const SolverBody& sb = solverBodies[static_cast<size_t>(slot)];
            x = x + sb.pushVelocity * dt;
            w = w + sb.pushAngular;
        }
        Quaternion q = b->mRotation;
        if (!(w == Vector3::Zero())) {
            const Quaternion spin = Quaternion(w.x, w.y, w.z, 0.0f) * q;
            const float h = 0.5f * dt;
            q = Quaternion::Normalize(
                {q.x + spin.x * h, q.y + spin.y * h, q.z + spin.z * h, q.w + spin.w * h});
        }
        if (x == b->mPosition && q == b->mRotation) continue;
        b->mPosition = x;
        b->mRotation = q;
        Transform& t = b->GetTransform();
        t.SetPosition(x);
        t.SetRotation(q);
        b->mSyncedVersion = t.Version();
    }
}

}  // namespace eng::physics_internal
