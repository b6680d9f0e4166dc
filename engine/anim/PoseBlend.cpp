/*
 * Blends poses bone by bone. The mixer passes its own pose as both input and output of the
 * two-pose blend, which works because each bone is read before it is written.
 */
#include "engine/anim/PoseBlend.h"

#include <cmath>

namespace eng {

void BlendPoses(const HumanPose& a, const HumanPose& b, float t, HumanPose& out) {
    if (!std::isfinite(t)) t = 0.0f;
    t = mathf::Clamp01(t);
    for (int i = 0; i < cHumanBoneCount; ++i)
        out.rotations[i] = Quaternion::Slerp(a.rotations[i], b.rotations[i], t);
    out.hipsOffset = Vector3::Lerp(a.hipsOffset, b.hipsOffset, t);
}

void PoseMixer::Clear() {
    mPose.Reset();
    mTotalWeight = 0.0f;
}

void PoseMixer::Add(const HumanPose& pose, float weight) {
    if (!std::isfinite(weight) || weight <= 0.0f) return;
    mTotalWeight += weight;
    // The first pose gets t = 1 and replaces the rest pose. Weights 1, 1, 2 give t = 1, 0.5, 0.5,
    // so the hips offsets end with shares 0.25, 0.25, 0.5.
    BlendPoses(mPose, pose, weight / mTotalWeight, mPose);
}

void AddPoseLayer(HumanPose& base, const HumanPose& layer, float weight) {
    if (!std::isfinite(weight)) return;
    weight = mathf::Clamp01(weight);
    if (weight <= 0.0f) return;
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const Quaternion turn = Quaternion::Slerp(Quaternion::Identity(), layer.rotations[i], weight);
        base.rotations[i] = Quaternion::Normalize(base.rotations[i] * turn);
    }
    base.hipsOffset = base.hipsOffset + layer.hipsOffset * weight;
}

}  // namespace eng
