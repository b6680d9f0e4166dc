/*
 * Holds a humanoid's feet at two scene locators by giving the animator a goal and full weight for
 * each foot in its inverse-kinematics pass.
 */
#include "game/KiteSurf/Character/CharacterFeetIK.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void CharacterFeetIK::OnStart() {
    mAnimator = GetGameObject().GetComponent<eng::Animator>();
}

void CharacterFeetIK::OnAnimatorIK() {
    eng::Animator* animator = mAnimator.Get();
    if (animator == nullptr) return;
    using eng::AvatarIKGoal;
    // Switched off, the weights are set to zero rather than left alone, so full weights from an
    // earlier pass cannot go on holding the feet.
    if (!pIKActive) {
        for (AvatarIKGoal goal : {AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
            animator->SetIKPositionWeight(goal, 0.0f);
            animator->SetIKRotationWeight(goal, 0.0f);
        }
        return;
    }
    // Without the right-foot locator neither foot is pinned.
    const eng::GameObject* right = pRightFootObj.Get();
    if (right == nullptr) return;
    auto pin = [animator](AvatarIKGoal goal, const eng::GameObject& locator) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, locator.GetTransform().Position());
        animator->SetIKRotation(goal, locator.GetTransform().Rotation());
    };
    pin(AvatarIKGoal::RightFoot, *right);
    // The left foot is optional: without its locator its goal is left untouched.
    if (const eng::GameObject* left = pLeftFootObj.Get()) pin(AvatarIKGoal::LeftFoot, *left);
}
