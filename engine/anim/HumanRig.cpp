/*
 * Creates a default humanoid skeleton, binds the bones found by name under an object, and poses
 * them. Bind records each bone's local transform as its rest pose together with an inverse bind
 * matrix; Apply builds every pose from that rest, and SkinningMatrices compares the current bones
 * with it. Bind must therefore run while the model stands at rest, and again after its objects are
 * replaced. Bones that are missing are skipped, so an incomplete rig still moves.
 */
#include "engine/anim/HumanRig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Rest offsets of a 1.8 m rider from each bone's parent (m); left is -x.
struct Offset {
    HumanBone bone;
    Vector3 offset;
};
// Parents must come before their children, as BuildSkeleton looks up the parent it has already
// made. The legs add up to 0.95 - 0.05 - 0.43 - 0.42 = 0.05 m, the height of the foot joint above
// the root.
constexpr Offset cOffsets[] = {
    {HumanBone::Hips, {0, 0.95f, 0}},
    {HumanBone::Spine, {0, 0.10f, 0}},
    {HumanBone::Chest, {0, 0.20f, 0}},
    {HumanBone::Neck, {0, 0.22f, 0}},
    {HumanBone::Head, {0, 0.10f, 0}},
    {HumanBone::LeftShoulder, {-0.04f, 0.18f, 0}},
    {HumanBone::LeftUpperArm, {-0.14f, 0, 0}},
    {HumanBone::LeftLowerArm, {-0.28f, 0, 0}},
    {HumanBone::LeftHand, {-0.26f, 0, 0}},
    {HumanBone::RightShoulder, {0.04f, 0.18f, 0}},
    {HumanBone::RightUpperArm, {0.14f, 0, 0}},
    {HumanBone::RightLowerArm, {0.28f, 0, 0}},
    {HumanBone::RightHand, {0.26f, 0, 0}},
    {HumanBone::LeftUpperLeg, {-0.10f, -0.05f, 0}},
    {HumanBone::LeftLowerLeg, {0, -0.43f, 0}},
    {HumanBone::LeftFoot, {0, -0.42f, 0}},
    {HumanBone::RightUpperLeg, {0.10f, -0.05f, 0}},
    {HumanBone::RightLowerLeg, {0, -0.43f, 0}},
    {HumanBone::RightFoot, {0, -0.42f, 0}},
};
constexpr float cReferenceHeight = 1.8f;  // m, the height the offsets above describe

// Climbs the whole chain of parents, so other objects may sit between the two. A transform is not
// its own ancestor.
bool IsAncestor(const Transform* ancestor, const Transform* t) {
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}

// Leaves out where the root stands in the world, so the result changes only when the bone moves
// relative to the root.
Matrix4x4 RootRelative(const Transform& root, const Transform& bone) {
    return root.WorldToLocal() * bone.LocalToWorld();
}
}  // namespace

void HumanRig::BuildSkeleton(GameObject& root, float heightMetres) {
    // Written as a negation so that NaN is caught too; a test for "at most 0" would let it
    // through.
    if (!(heightMetres > 0.0f)) {
        log::Error("anim", "Skeleton height must be positive: built at 1.8 m");
        heightMetres = cReferenceHeight;
    }
    // Scales every offset alike: a height of 0.9 m gives 0.5 and puts the hips at 0.475 m.
    const float k = heightMetres / cReferenceHeight;
    std::array<GameObject*, cHumanBoneCount> made{};
    for (const Offset& o : cOffsets) {
        const HumanBone parent = HumanBoneParent(o.bone);
        // Hips is its own parent in the table and has not been made yet at this point, so it hangs
        // from the root instead.
        Transform* parentTransform = o.bone == HumanBone::Hips
                                         ? &root.GetTransform()
                                         : &made[static_cast<size_t>(parent)]->GetTransform();
        GameObject* go = root.GetScene().CreateObject(std::string(HumanBoneName(o.bone)), parentTransform);
        go->SetLayer(root.Layer());
        go->GetTransform().SetLocalPosition(o.offset * k);
        made[static_cast<size_t>(o.bone)] = go;
    }
}

bool HumanRig::Bind(GameObject& root) {
    mRoot = Ref<GameObject>(&root);
    mBound = false;
    bool complete = true;
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const HumanBone bone = static_cast<HumanBone>(i);
        Transform* t = root.GetTransform().Find(std::string(HumanBoneName(bone)));
        mBones[static_cast<size_t>(i)] = Ref<GameObject>(t ? &t->GetGameObject() : nullptr);
        if (!t) {
            complete = false;
            continue;
        }
        // A missing bone does not get this far and its rest entry is not updated; that does no
        // harm, as Apply and SkinningMatrices skip a bone whose transform is null.
        Rest& r = mRest[static_cast<size_t>(i)];
        r.localPosition = t->LocalPosition();
        r.localRotation = t->LocalRotation();
        r.inverseBind = RootRelative(root.GetTransform(), *t).Inverse();
    }
    // Inverse kinematics turns each limb's upper bone to move the rest of the limb.
    const HumanBone limbs[4][3] = {
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    };
    // If the lower bone did not hang below the upper one, turning the upper would leave it behind.
    // Limbs with a missing bone are passed over here because the loop above has already marked the
    // rig incomplete.
    for (const auto& limb : limbs) {
        Transform* upper = Bone(limb[0]);
        Transform* lower = Bone(limb[1]);
        Transform* end = Bone(limb[2]);
        if (upper && lower && end && (!IsAncestor(upper, lower) || !IsAncestor(lower, end))) complete = false;
    }
    if (!complete)
        log::Error("anim", "Animator rig is missing bones or a limb is not nested: posing what exists");
    mBound = complete;
    return complete;
}

Transform* HumanRig::Bone(HumanBone bone) const {
    GameObject* go = mBones[static_cast<size_t>(bone)].Get();
    return go ? &go->GetTransform() : nullptr;
}

void HumanRig::Apply(const HumanPose& pose) const {
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const HumanBone bone = static_cast<HumanBone>(i);
        Transform* t = Bone(bone);
        if (!t) continue;
        const Rest& r = mRest[static_cast<size_t>(i)];
        // The turn is multiplied on the right, so it acts about the bone's own axes at rest.
        // Starting from the stored rest each time keeps repeated calls from adding up.
        t->SetLocalRotation(Quaternion::Normalize(r.localRotation * pose[bone]));
        // Positions are written back for every bone, which also undoes shifts made by other code
        // since the last call; only the hips take an offset.
        t->SetLocalPosition(bone == HumanBone::Hips ? r.localPosition + pose.hipsOffset : r.localPosition);
    }
}

void HumanRig::SkinningMatrices(std::array<Matrix4x4, cHumanBoneCount>& out) const {
    GameObject* root = mRoot.Get();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        Transform* t = Bone(static_cast<HumanBone>(i));
        // Read from right to left: the inverse bind takes a rest-pose vertex from root space into
        // bone space, and the bone's current matrix brings it back. For a bone still at rest the
        // two cancel to the identity, which is also what a missing bone gets.
        out[static_cast<size_t>(i)] =
            (root && t) ? RootRelative(root->GetTransform(), *t) * mRest[static_cast<size_t>(i)].inverseBind
                        : Matrix4x4::Identity();
    }
}

}  // namespace eng
