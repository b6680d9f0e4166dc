#pragma once
// The rider's authored poses and the pose function that mixes them by the animation's parameters
// ("LeanAngle", "InAirPerc", "JumpID", "GrabID", "OneHandedness", ...). The rider is rigid parts on
// the rig, so this library is the whole of the rider's animation content.
#include <array>

#include "engine/anim/HumanPose.h"

namespace eng {
class Animator;
}

class RiderPoseLibrary {
public:
    static constexpr int cJumpFamilyCount = 5;  // JumpAnimType values
    static constexpr int cGrabCount = 12;       // BoardGrabType NONE..FRONT_MELON; 0 is no grab

    // Built once; shared by every rider.
    static const RiderPoseLibrary& Shared();
    RiderPoseLibrary();

    // The pose function of the rider's animator.
    void Pose(const eng::Animator& animator, eng::HumanPose& out) const;

    const eng::HumanPose& Stance() const { return mStance; }
    const eng::HumanPose& LyingBack() const { return mLyingBack; }
    const eng::HumanPose& BodyDrag() const { return mBodyDrag; }
    const eng::HumanPose& Jump(int family) const;  // an unknown family: the standard jump
    const eng::HumanPose& Grab(int grabID) const;  // 0 or unknown: no grab (the rest pose)
    const eng::HumanPose& Wipeout() const { return mWipeout; }

private:
    eng::HumanPose mStance;       // side-on, knees bent, arms reaching to the bar
    eng::HumanPose mLyingBack;    // sat back in the water, feet up toward the board
    eng::HumanPose mInWaterRoll;  // layer: hips and chest rolled toward the kite's side
    eng::HumanPose mBodyDrag;     // stretched out, arms up to the bar
    std::array<eng::HumanPose, cJumpFamilyCount> mJumps{};
    std::array<eng::HumanPose, cGrabCount> mGrabs{};  // layers on the jump
    eng::HumanPose mAbsorb;                           // layer: a deep crouch at touchdown
    eng::HumanPose mWipeout;                          // thrown forward, limbs out
    eng::HumanPose mTorsoToKite;  // layer: chest and head turned 45 degrees toward +x of the rider
};
