#pragma once
// One pose of the rig as a game's pose function writes it: a turn per bone relative to its rest
// pose (bone local rotation = rest local rotation * turn) and a shift of the hips.
#include <array>

#include "engine/anim/HumanBone.h"
#include "engine/math/Quaternion.h"

namespace eng {

struct HumanPose {
    std::array<Quaternion, cHumanBoneCount> rotations{};  // identity: the rest pose
    Vector3 hipsOffset;                                   // m, added to the hips' rest local position

    Quaternion& operator[](HumanBone b) { return rotations[static_cast<size_t>(b)]; }
    const Quaternion& operator[](HumanBone b) const { return rotations[static_cast<size_t>(b)]; }
    void Reset() {
        rotations.fill(Quaternion::Identity());
        hipsOffset = Vector3::Zero();
    }
};

}  // namespace eng
