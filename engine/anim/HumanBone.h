#pragma once
// The bones of our humanoid rig and the inverse-kinematics goals and hints on it.
#include <string_view>

namespace eng {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr int cHumanBoneCount = 19;

// The object name a bone is found by under the animator's object: the enumerator's name ("Hips").
std::string_view HumanBoneName(HumanBone bone);
// The bone it hangs from in the standard skeleton; Hips hangs from the animator's object (itself).
HumanBone HumanBoneParent(HumanBone bone);

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int cIKGoalCount = 4;
// Elbow and knee hints: the side the joint bends toward.
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };
inline constexpr int cIKHintCount = 4;

}  // namespace eng
