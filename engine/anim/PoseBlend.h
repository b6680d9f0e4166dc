#pragma once
// Mixing of poses: a weighted blend of any number of poses (per-bone slerp, hips offsets averaged)
// and additive layers on top, so a pose function can mix a library of authored poses by parameters.
#include "engine/anim/HumanPose.h"

namespace eng {

// a toward b by t (clamped to 0..1): each bone slerped, the hips offset interpolated.
void BlendPoses(const HumanPose& a, const HumanPose& b, float t, HumanPose& out);

// Accumulates poses by weight; the result does not depend on the order the poses are added in for
// two poses, and for more it is the usual running slerp (each pose taken in by its share so far).
class PoseMixer {
public:
    void Clear();
    // Weights at or below 0 (or not finite) are ignored.
    void Add(const HumanPose& pose, float weight);
    float TotalWeight() const { return mTotalWeight; }
    // The rest pose while nothing has been added.
    const HumanPose& Result() const { return mPose; }

private:
    HumanPose mPose;
    float mTotalWeight = 0.0f;
};

// Puts `layer` on top of `base` by weight 0..1: each bone turned by the layer's turn (after the
// base's), the hips shifted by the layer's offset times the weight.
void AddPoseLayer(HumanPose& base, const HumanPose& layer, float weight);

}  // namespace eng
