#include "game/KiteSurf/Character/RiderPoseLibrary.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseBlend.h"

using eng::HumanBone;
using eng::HumanPose;
using eng::Quaternion;
using eng::Vector3;

namespace {

// The torso follows the kite by this share of its angle, up to the limit (degrees).
constexpr float cTorsoToKiteShare = 0.35f;
constexpr float cTorsoToKiteMax = 45.0f;
// Above this many degrees of forward lean the fall pose is complete.
constexpr float cWipeoutLean = 60.0f;  // degrees

// Turns (degrees) in the bone's rest frame: +x pitches a leg's foot backward and the torso forward.
Quaternion Turn(float x, float y, float z) {
    return Quaternion::Euler(x, y, z);
}

HumanPose Rest() {
    HumanPose p;
    p.Reset();
    return p;
}

// Both legs bent: thighs forward by `hip`, shins back by `knee`, feet level again.
void Legs(HumanPose& p, float hip, float knee) {
    for (HumanBone upper : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg}) p[upper] = Turn(-hip, 0, 0);
    for (HumanBone lower : {HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg}) p[lower] = Turn(knee, 0, 0);
    for (HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot}) p[foot] = Turn(hip - knee, 0, 0);
}

// Arms from the T-pose down in front of the chest, elbows bent by `elbow`.
void ArmsForward(HumanPose& p, float down, float elbow) {
    p[HumanBone::LeftUpperArm] = Turn(0, -70, down);
    p[HumanBone::RightUpperArm] = Turn(0, 70, -down);
    p[HumanBone::LeftLowerArm] = Turn(0, -elbow, 0);
    p[HumanBone::RightLowerArm] = Turn(0, elbow, 0);
}

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

const RiderPoseLibrary& RiderPoseLibrary::Shared() {
    static const RiderPoseLibrary library;
    return library;
}

RiderPoseLibrary::RiderPoseLibrary() {
    mStance = Rest();
    Legs(mStance, 35.0f, 60.0f);
    mStance[HumanBone::Spine] = Turn(-10, 0, 0);  // hanging back in the harness
    ArmsForward(mStance, 30.0f, 20.0f);
    mStance.hipsOffset = {0.0f, -0.12f, 0.0f};

    mLyingBack = Rest();
    Legs(mLyingBack, 80.0f, 70.0f);
    mLyingBack[HumanBone::Spine] = Turn(-15, 0, 0);
    mLyingBack[HumanBone::Neck] = Turn(25, 0, 0);  // looking along the body at the board
    ArmsForward(mLyingBack, 10.0f, 10.0f);
    mLyingBack.hipsOffset = {0.0f, -0.35f, 0.0f};

    mInWaterRoll = Rest();
    mInWaterRoll[HumanBone::Hips] = Turn(0, 0, 30);
    mInWaterRoll[HumanBone::Chest] = Turn(0, 0, 15);

    mBodyDrag = Rest();
    mBodyDrag[HumanBone::LeftUpperArm] = Turn(0, -60, -50);  // both arms up toward the kite
    mBodyDrag[HumanBone::RightUpperArm] = Turn(0, 60, 50);
    Legs(mBodyDrag, 10.0f, 20.0f);

    // Jump families, by JumpAnimType: STANDARD, FRONT, BACK, RALEY, BACK180.
    for (HumanPose& j : mJumps) {
        j = Rest();
        Legs(j, 70.0f, 100.0f);  // knees tucked
        ArmsForward(j, 20.0f, 40.0f);
        j.hipsOffset = {0.0f, -0.05f, 0.0f};
    }
    mJumps[1][HumanBone::Spine] = Turn(25, 0, 0);   // front: rolled forward over the board
    mJumps[2][HumanBone::Spine] = Turn(-20, 0, 0);  // back: thrown back into the rotation
    mJumps[3] = Rest();                             // raley: body flying out flat behind the bar
    mJumps[3][HumanBone::Hips] = Turn(-70, 0, 0);
    Legs(mJumps[3], -20.0f, 40.0f);
    ArmsForward(mJumps[3], 0.0f, 0.0f);
    mJumps[4][HumanBone::Chest] = Turn(0, 40, 0);  // back 180: shoulders leading the turn

    // Grab layers: the grabbing arm down toward a point of the board, legs pulled to meet it.
    mGrabs[0] = Rest();
    for (int id = 1; id < cGrabCount; ++id) {
        HumanPose& g = mGrabs[id];
        g = Rest();
        const bool back = id <= 5;  // BACK_TAIL..BACK_STALLFISH grab with the left hand
        const float reach = 40.0f + 6.0f * static_cast<float>(id % 6);
        if (back)
            g[HumanBone::LeftUpperArm] = Turn(0, -20, reach);
        else
            g[HumanBone::RightUpperArm] = Turn(0, 20, -reach);
        // Crouched over the board, knees pulled up to the chest, so the grab point is within an arm.
        g[HumanBone::Spine] = Turn(40.0f + 3.0f * static_cast<float>(id % 4), back ? -10.0f : 10.0f, 0);
        g[HumanBone::Chest] = Turn(25, 0, 0);
        Legs(g, 75.0f, 65.0f);
    }

    mAbsorb = Rest();
    Legs(mAbsorb, 30.0f, 50.0f);
    mAbsorb.hipsOffset = {0.0f, -0.2f, 0.0f};

    mWipeout = Rest();
    mWipeout[HumanBone::Spine] = Turn(40, 0, 0);
    mWipeout[HumanBone::LeftUpperArm] = Turn(0, -30, 10);
    mWipeout[HumanBone::RightUpperArm] = Turn(0, 30, -10);
    Legs(mWipeout, 20.0f, 30.0f);

    mTorsoToKite = Rest();
    mTorsoToKite[HumanBone::Chest] = Turn(0, cTorsoToKiteMax * 0.6f, 0);
    mTorsoToKite[HumanBone::Neck] = Turn(0, cTorsoToKiteMax * 0.4f, 0);
}

const HumanPose& RiderPoseLibrary::Jump(int family) const {
    return mJumps[(family >= 0 && family < cJumpFamilyCount) ? family : 0];
}

const HumanPose& RiderPoseLibrary::Grab(int grabID) const {
    return mGrabs[(grabID >= 0 && grabID < cGrabCount) ? grabID : 0];
}

void RiderPoseLibrary::Pose(const eng::Animator& animator, HumanPose& out) const {
    const float lean = animator.GetFloat("LeanAngle");
    const float inAir = animator.GetFloat("InAirPerc");
    const float oneHanded = Clamp01(animator.GetFloat("OneHandedness"));
    const float absorb = Clamp01(animator.GetFloat("AbsorbtionPerc"));
    const float kite =
        Wrap180(animator.GetFloat("KiteAngle") - 90.0f);  // 0: kite straight ahead of the chest
    const int family = static_cast<int>(std::lround(animator.GetFloat("JumpID")));
    const int grab = static_cast<int>(std::lround(animator.GetFloat("GrabID")));

    eng::PoseMixer mixer;
    mixer.Clear();
    const float lying = Clamp01(-lean / 90.0f);
    const float falling = Clamp01(lean / cWipeoutLean);
    if (inAir < 0.0f) {
        mixer.Add(mBodyDrag, 1.0f);
    } else {
        const float air = Clamp01(inAir);
        const float ground = 1.0f - air;
        mixer.Add(mStance, ground * (1.0f - lying) * (1.0f - falling));
        mixer.Add(mLyingBack, ground * lying);
        mixer.Add(mWipeout, ground * falling);
        mixer.Add(Jump(family), air);
    }
    out = mixer.Result();
    if (inAir >= 0.0f) {
        AddPoseLayer(out, mInWaterRoll, lying * Clamp01(std::fabs(kite) / 90.0f));
        AddPoseLayer(out, Grab(grab), oneHanded);
        AddPoseLayer(out, mAbsorb, absorb);
    }
    // The chest turns toward the kite; a share of the angle, on either side.
    const float turn = std::fmin(std::fabs(kite) * cTorsoToKiteShare, cTorsoToKiteMax) / cTorsoToKiteMax;
    HumanPose toKite = mTorsoToKite;
    if (kite < 0.0f)
        for (Quaternion& q : toKite.rotations) q = Quaternion::Inverse(q);
    AddPoseLayer(out, toKite, turn);
}
