/*
 * Registers a collider with the current physics world while it is enabled and takes it out on
 * disable or destruction. Removal clears mWorld, so destroying a disabled collider does not remove
 * it twice.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/internal/WorldImpl.h"

namespace eng {
namespace {
unsigned long long sNextColliderId = 1;
}

Collider::Collider(ShapeKind kind) : mKind(kind), mId(sNextColliderId++) {}

Collider::~Collider() {
    if (mWorld) mWorld->mImpl->RemoveCollider(*this);
}

void Collider::MarkShapeDirty() {
    if (!mProxy) return;
    mProxy->shapeDirty = true;
    mProxy->meshDirty = true;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->mImpl->AddCollider(*this);
}

void Collider::OnDisable() {
    if (mWorld) mWorld->mImpl->RemoveCollider(*this);
}

}  // namespace eng
