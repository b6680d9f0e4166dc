/*
 * Links transforms into a tree and works out world poses only when they are read. Every pose write
 * ends in Touch, which raises mVersion and marks the subtree; the next read runs one Update
 * function, which fills one cache and hands its bit to Computed. World setters convert into the
 * parent's frame and store local values, so the local pose is the source of truth. A parent's
 * mChildren and the child's mParent describe the same link and must change together.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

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

// The index counts after removal: moving A to 2 in A B C D leaves B C D, then gives B C A D. Too
// large an index puts it last.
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

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child. This transform itself is not tested.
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
    mOwner->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == mParent) return;
    for (Transform* p = parent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    // The world pose and active state depend on the old parent, so they are read before the
    // detach.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    const bool wasActive = mOwner->IsActiveInHierarchy();
    DetachFromParent();
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    mOwner->GetScene().NoteHierarchyChange();
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 becomes local 3; an axis the parent flattens to
        // 0 gets 0 instead of a division by zero.
        mLocalScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    // Still needed after the setters: the scale was written directly, and without keepWorldPose
    // nothing has marked the subtree yet.
    Touch();
    mOwner->RefreshActiveInHierarchy();
    mOwner->HierarchyActivationChanged(wasActive);
}

void Transform::MarkWorldDirty() {
    if (mDirty & cMarked) return;
    mDirty |= cWorldDirty | cMarked;
    for (Transform* c : mChildren) c->MarkWorldDirty();
}

// Other values may stay out of date, but the mark must go: otherwise a later change above would
// stop here and leave the value just computed stale.
void Transform::Computed(unsigned char done) const {
    mDirty &= static_cast<unsigned char>(~done);
    // An unmarked transform has no marked ancestor.
    for (const Transform* t = this; t && (t->mDirty & cMarked); t = t->mParent)
        t->mDirty &= static_cast<unsigned char>(~cMarked);
}

// Products go from this transform up to the root, right to left, as they always have: a parent's
// cached world matrix times the local one would round differently below the second level.
void Transform::UpdateMatrix() const {
    Matrix4x4 m = LocalMatrix();
    for (const Transform* p = mParent; p; p = p->mParent) m = p->LocalMatrix() * m;
    mWorldMatrix = m;
    Computed(cMatrixDirty);
}

void Transform::UpdateInverse() const {
    mInverseMatrix = LocalToWorld().Inverse();
    Computed(cInverseDirty);
}

void Transform::UpdatePosition() const {
    mWorldPosition = mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
    Computed(cPositionDirty);
}

void Transform::UpdateRotation() const {
    Quaternion q = mLocalRotation;
    for (const Transform* p = mParent; p; p = p->mParent) q = p->mLocalRotation * q;
    mWorldRotation = q;
    Computed(cRotationDirty);
}

// Multiplies axis by axis and ignores rotation between the levels.
void Transform::UpdateScale() const {
    Vector3 s = mLocalScale;
    for (const Transform* p = mParent; p; p = p->mParent) s = Vector3::Scale(s, p->mLocalScale);
    mWorldScale = s;
    Computed(cScaleDirty);
}

// Own count 2 under a parent total of 5 gives 7, so under unchanged parents a write at any level
// raises the sum.
void Transform::UpdateVersion() const {
    mWorldVersion = mParent ? mVersion + mParent->Version() : mVersion;
    Computed(cVersionDirty);
}

void Transform::SetPosition(Vector3 p) {
    mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    // Normalising keeps rounding errors from building up over repeated writes; without a parent, q
    // is stored as given.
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
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace eng
