#pragma once
// Position, rotation and scale of a GameObject in its parent's frame.
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *mOwner; }
    Transform* Parent() const { return mParent; }
    // Reparents; with keepWorldPose the world position, rotation and (as far as possible) scale stay.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int i) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();
    // Depth-first search of the descendants by object name.
    Transform* Find(const std::string& name) const;

    Vector3 LocalPosition() const { return mLocalPosition; }
    Quaternion LocalRotation() const { return mLocalRotation; }
    Vector3 LocalScale() const { return mLocalScale; }
    Vector3 LocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        mLocalPosition = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        mLocalRotation = q;
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        mLocalScale = s;
        Touch();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World values are kept and recomputed only after this transform or an ancestor changed.
    Vector3 Position() const {
        if (mDirty & cPositionDirty) UpdatePosition();
        return mWorldPosition;
    }
    Quaternion Rotation() const {
        if (mDirty & cRotationDirty) UpdateRotation();
        return mWorldRotation;
    }
    // World scale as far as a scale can express it (exact without skew).
    Vector3 LossyScale() const {
        if (mDirty & cScaleDirty) UpdateScale();
        return mWorldScale;
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& LocalToWorld() const {
        if (mDirty & cMatrixDirty) UpdateMatrix();
        return mWorldMatrix;
    }
    const Matrix4x4& WorldToLocal() const {
        if (mDirty & cInverseDirty) UpdateInverse();
        return mInverseMatrix;
    }
    // Points include position, rotation and scale; directions rotation only; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocal().MultiplyVector(v); }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates by `q` in local space (q applied after the current rotation's frame).
    void RotateLocal(Quaternion q) { SetLocalRotation(mLocalRotation * q); }
    void RotateWorld(Quaternion q) { SetRotation(q * Rotation()); }
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Counts every pose write here or in a parent, so the physics can see what the game moved.
    unsigned long long Version() const {
        if (mDirty & cVersionDirty) UpdateVersion();
        return mWorldVersion;
    }

private:
    friend class GameObject;
    friend class Scene;
    // What is out of date: the local matrix, and each world value. cMarked is how a change spreads:
    // a marked transform has every descendant marked with every world value out of date, so marking
    // a subtree stops where it meets a mark; a value computed clears the marks above it.
    static constexpr unsigned char cLocalMatrixDirty = 1u << 0;
    static constexpr unsigned char cMatrixDirty = 1u << 1;
    static constexpr unsigned char cPositionDirty = 1u << 2;
    static constexpr unsigned char cRotationDirty = 1u << 3;
    static constexpr unsigned char cScaleDirty = 1u << 4;
    static constexpr unsigned char cVersionDirty = 1u << 5;
    static constexpr unsigned char cMarked = 1u << 6;
    static constexpr unsigned char cInverseDirty = 1u << 7;
    static constexpr unsigned char cWorldDirty =
        cMatrixDirty | cPositionDirty | cRotationDirty | cScaleDirty | cVersionDirty | cInverseDirty;

    void Touch() {
        ++mVersion;
        mDirty |= cLocalMatrixDirty;
        MarkWorldDirty();
    }
    void MarkWorldDirty();
    // After a world value of this transform was computed: `done` is up to date, and neither this
    // transform nor its ancestors stay marked.
    void Computed(unsigned char done) const;
    void DetachFromParent();
    const Matrix4x4& LocalMatrix() const {
        if (mDirty & cLocalMatrixDirty) {
            mLocalMatrix = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
            mDirty &= static_cast<unsigned char>(~cLocalMatrixDirty);
        }
        return mLocalMatrix;
    }
    void UpdateMatrix() const;
    void UpdatePosition() const;
    void UpdateRotation() const;
    void UpdateScale() const;
    void UpdateVersion() const;
    void UpdateInverse() const;

    GameObject* mOwner;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();
    unsigned long long mVersion = 0;
    // The caches. Each is computed with the same operations in the same order as a walk up the
    // ancestors would do, so a cached value is bit for bit the one computed afresh.
    mutable unsigned char mDirty = cLocalMatrixDirty | cWorldDirty | cMarked;
    mutable Matrix4x4 mLocalMatrix;
    mutable Matrix4x4 mWorldMatrix;
    mutable Matrix4x4 mInverseMatrix;  // of mWorldMatrix: children placed in world space read it
    mutable Vector3 mWorldPosition;
    mutable Quaternion mWorldRotation;
    mutable Vector3 mWorldScale = Vector3::One();
    mutable unsigned long long mWorldVersion = 0;
};

}  // namespace eng
