/*
 * Replaces the base class's IK pass, so board, bar and hand goals are left alone here, while the
 * inherited UpdateAnimation still feeds the animator.
 */
#include "game/Debug/Debug_Male.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

using eng::AvatarIKGoal;
using eng::HumanBone;

void Debug_Male::OnAnimatorIK() {
    // The animator keeps no foot stabilising or pivot settings: the feet follow the goals alone.
    eng::Animator* animator = mAnimator.Get();
    if (!animator) return;
    eng::Transform* leftFoot = animator->GetBoneTransform(HumanBone::LeftFoot);
    eng::Transform* rightFoot = animator->GetBoneTransform(HumanBone::RightFoot);
    // Read before this pass sets its goals; if either bone is missing, the last board pose is
    // kept.
    if (leftFoot && rightFoot) {
        boardPosition = (leftFoot->Position() + rightFoot->Position()) * 0.5f;
        boardRotation = eng::Quaternion::Slerp(leftFoot->Rotation(), rightFoot->Rotation(), 0.5f);
    }
    // The right locator decides for both feet: without it no goal is set, while a missing left one
    // leaves out only the left foot.
    if (!rightFootLocator) return;
    const eng::GameObject* locators[2] = {leftFootLocator.Get(), rightFootLocator.Get()};
    const AvatarIKGoal goals[2] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot};
    for (int i = 0; i < 2; ++i) {
        if (!locators[i]) continue;
        const eng::Transform& t = locators[i]->GetTransform();
        animator->SetIKPosition(goals[i], t.Position());
        animator->SetIKRotation(goals[i], t.Rotation());
        animator->SetIKPositionWeight(goals[i], 1.0f);
        animator->SetIKRotationWeight(goals[i], 1.0f);
    }
}
