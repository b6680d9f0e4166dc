#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace eng {

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) return nullptr;
    return mChildren[static_cast<size_t>(i)];
}

int Transform::SiblingIndex() const {
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return *t;
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : mChildren) {
        if (c->mOwner->Name() == name) return c;
        if (Transform* f = c->Find(name)) return f;
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    mParent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == mParent) return;
    for (Transform* p = parent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    const bool wasActive = mOwner->IsActiveInHierarchy();
    DetachFromParent();
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        mLocalScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    Touch();
    mOwner->HierarchyActivationChanged(wasActive);
}

Matrix4x4 Transform::LocalToWorld() const {
    Matrix4x4 m = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    for (const Transform* p = mParent; p; p = p->mParent)
        m = Matrix4x4::TRS(p->mLocalPosition, p->mLocalRotation, p->mLocalScale) * m;
    return m;
}

Vector3 Transform::Position() const {
    if (!mParent) return mLocalPosition;
    return mParent->TransformPoint(mLocalPosition);
}

Quaternion Transform::Rotation() const {
    Quaternion q = mLocalRotation;
    for (const Transform* p = mParent; p; p = p->mParent) q = p->mLocalRotation * q;
    return q;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = mLocalScale;
    for (const Transform* p = mParent; p; p = p->mParent) s = Vector3::Scale(s, p->mLocalScale);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    mLocalRotation = mParent ? Quaternion::Normalize(Quaternion::Inverse(mParent->Rotation()) * q) : q;
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 d = worldTarget - Position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

unsigned long long Transform::Version() const {
    unsigned long long v = mVersion;
    for (const Transform* p = mParent; p; p = p->mParent) v += p->mVersion;
    return v;
}

}  // namespace eng
