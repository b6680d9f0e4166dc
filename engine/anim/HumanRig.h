#pragma once
// The skeleton an animator drives: one scene object per bone under the animator's object, found by
// the bone names of HumanBone. Each bone may carry its own mesh part (rigid skinning); the skinning
// matrices are there for a smooth-skinned mesh later.
#include <array>

#include "engine/anim/HumanPose.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"

namespace eng {

class HumanRig {
public:
    // Builds the standard skeleton (a T-pose: arms along x, legs down, everything facing +z) under
    // `root`, scaled to `heightMetres` from the soles to the top of the head.
    static void BuildSkeleton(GameObject& root, float heightMetres = 1.8f);

    // Finds the bones under `root` by name and keeps their current local poses as the rest pose.
    // Returns false (with a log line) when a bone is missing or a limb's bones are not nested.
    bool Bind(GameObject& root);
    bool IsBound() const { return mBound; }
    // Null when the bone is missing or its object is gone.
    Transform* Bone(HumanBone bone) const;

    // Bone local rotation = rest * pose turn; hips local position = rest + pose offset.
    void Apply(const HumanPose& pose) const;
    // Per bone: its world matrix times the inverse of its world matrix at bind time, relative to the
    // root (what a smooth-skinned vertex shader multiplies bind-pose vertices by).
    void SkinningMatrices(std::array<Matrix4x4, cHumanBoneCount>& out) const;

private:
    struct Rest {
        Vector3 localPosition;
        Quaternion localRotation;
        Matrix4x4 inverseBind;  // root-relative, at bind time
    };
    Ref<GameObject> mRoot;
    std::array<Ref<GameObject>, cHumanBoneCount> mBones;
    std::array<Rest, cHumanBoneCount> mRest{};
    bool mBound = false;
};

}  // namespace eng
