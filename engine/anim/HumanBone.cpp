/*
 * Holds the humanoid skeleton as one constant table, from which both functions read a bone's
 * object name or its parent.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace eng {
namespace {
struct BoneInfo {
    std::string_view name;
    HumanBone parent;
};
// Indexed by the enumerator's value, so the rows must stay in the order of HumanBone. The lookups
// do not check the range.
constexpr std::array<BoneInfo, cHumanBoneCount> cBones = {{
    {"Hips", HumanBone::Hips},
    {"Spine", HumanBone::Hips},
    {"Chest", HumanBone::Spine},
    {"Neck", HumanBone::Chest},
    {"Head", HumanBone::Neck},
    {"LeftShoulder", HumanBone::Chest},
    {"LeftUpperArm", HumanBone::LeftShoulder},
    {"LeftLowerArm", HumanBone::LeftUpperArm},
    {"LeftHand", HumanBone::LeftLowerArm},
    {"RightShoulder", HumanBone::Chest},
    {"RightUpperArm", HumanBone::RightShoulder},
    {"RightLowerArm", HumanBone::RightUpperArm},
    {"RightHand", HumanBone::RightLowerArm},
    {"LeftUpperLeg", HumanBone::Hips},
    {"LeftLowerLeg", HumanBone::LeftUpperLeg},
    {"LeftFoot", HumanBone::LeftLowerLeg},
    {"RightUpperLeg", HumanBone::Hips},
    {"RightLowerLeg", HumanBone::RightUpperLeg},
    {"RightFoot", HumanBone::RightLowerLeg},
}};
}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    return cBones[static_cast<size_t>(bone)].name;
}
// Hips returns itself, so a climb through the parents has to stop there: LeftFoot, LeftLowerLeg,
// LeftUpperLeg, Hips.
HumanBone HumanBoneParent(HumanBone bone) {
    return cBones[static_cast<size_t>(bone)].parent;
}

}  // namespace eng
