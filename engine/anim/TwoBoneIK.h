#pragma once
// Two-bone inverse kinematics (upper bone, lower bone, end) and a clamped look-at, on world poses.
#include "engine/math/Quaternion.h"

namespace eng {

struct TwoBoneChain {
    Vector3 root, mid, end;                // world positions of the upper bone, the joint and the end (m)
    Quaternion rootRotation, midRotation;  // world rotations of the upper and lower bones
};

struct TwoBoneSolution {
    Quaternion rootRotation, midRotation;  // new world rotations of the upper and lower bones
};

// Bends the joint so that the end reaches `target`, or lies straight toward it when it is out of
// reach. With hintWeight > 0 the chain then turns about the root-to-target line so that the joint
// moves that share of the way toward the side of `hint`. A chain with a zero-length bone is returned
// unchanged.
TwoBoneSolution SolveTwoBoneIK(const TwoBoneChain& chain, Vector3 target, Vector3 hint, float hintWeight);

// The turn that points `forward` (from `from`) at `target`, at most maxDegrees, scaled by weight 0..1.
Quaternion ClampedLookAt(Vector3 from, Vector3 forward, Vector3 target, float maxDegrees, float weight);

}  // namespace eng
