/*
 * Works in two stages that share mInAirPerc and the two hand controllers. UpdateAnimation, called
 * from outside, stores the air share, updates the controllers for the bar or a board grab and
 * writes the animator's parameters. OnAnimatorIK then places board and bar and turns what the
 * controllers hold into IK goals, so it shows the latest UpdateAnimation call. OnCreate looks up
 * the references both use; a missing board or bar drops only the steps that need it.
 */
#include "game/Debug/Debug_Animation.h"

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/RiderModel.h"
#include "game/KiteSurf/Character/RiderPoseLibrary.h"

using eng::AvatarIKGoal;
using eng::HumanBone;
using eng::Quaternion;
using eng::Vector3;

// Board and bar are optional: each is remembered and loaded only if its object exists and carries
// the matching manager, so later methods test the references first.
void Debug_Animation::OnCreate() {
    mAnimator = GetGameObject().GetComponent<eng::Animator>();
    if (eng::Animator* animator = mAnimator.Get())
        animator->SetPoseFunction(
            [](const eng::Animator& a, eng::HumanPose& pose) { RiderPoseLibrary::Shared().Pose(a, pose); });
    eng::Scene& scene = GetGameObject().GetScene();
    if (eng::GameObject* boardRoot = scene.Find("BoardRoot"))
        if (auto* board = boardRoot->GetComponent<BoardManager>()) {
            mBoardManager = board;
            board->LoadBoard(0);
        }
    if (eng::GameObject* barObject = scene.Find("Bar"))
        if (auto* bar = barObject->GetComponent<CharacterControlBarManager>()) {
            mBarManager = bar;
            // The rider model's own bar point when there is one, else the rig itself.
            const RiderModel* model = GetGameObject().GetComponent<RiderModel>();
            // pBarLocator is tested before it is followed, and the fallback to the rig's own
            // transform gives LoadBar a locator in either case.
            eng::Transform* locator =
                model && model->pBarLocator ? &model->pBarLocator.Get()->GetTransform() : &GetTransform();
            bar->LoadBar(cRigBarModelPath, locator);
        }
    mCurrentHandedness = Hands::BOTH;
}

void Debug_Animation::UpdateAnimation(CharacterState /*characterState*/, float speed, float leanAngle,
                                      float kiteAngle, float inAirPerc, float jumpID, BoardGrabType grabID,
                                      float handedness) {
    // Stored first because UpdateHandTargets reads it to decide whether a grab counts. The hand
    // targets come before the animator check, so they are updated even without an animator.
    mInAirPerc = inAirPerc;
    UpdateHandTargets(speed, grabID, {-1.0f, 0.0f, 0.0f});
    eng::Animator* animator = mAnimator.Get();
    if (!animator) return;
    animator->SetFloat("TakeoffSpeed", speed);
    animator->SetFloat("Speed", speed);
    animator->SetFloat("LeanAngle", leanAngle);
    animator->SetFloat("KiteAngle", kiteAngle);
    animator->SetFloat("JumpID", jumpID);
    animator->SetFloat("GrabID", static_cast<float>(grabID));
    animator->SetFloat("OneHandedness", handedness);
    animator->SetFloat("InAirPerc", inAirPerc);
}

// Both hands start on the bar's locators, and in the air a grab sends one of them to the board.
// With mInAirPerc 0.4 and a grab for which BarHandForGrab gives RIGHT, the right hand stays on the
// bar and the left gets the grab point; with mInAirPerc 0 the same grab is ignored. If the bar or
// one of its hand locators is missing, controllers and handedness keep their last state.
void Debug_Animation::UpdateHandTargets(float speed, BoardGrabType grab, Vector3 /*rightFootDirection*/) {
    CharacterControlBarManager* bar = mBarManager.Get();
    if (!bar || !bar->LeftHandLocator() || !bar->RightHandLocator()) return;
    eng::Transform* left = bar->LeftHandLocator();
    eng::Transform* right = bar->RightHandLocator();
    Hands onBar = Hands::BOTH;
    if (mInAirPerc > 0.0f && grab != BoardGrabType::NONE) {
        onBar = CharacterAnimationManager::BarHandForGrab(grab, speed);
        BoardManager* board = mBoardManager.Get();
        eng::Transform* grabPoint =
            board ? board->GetGrabLocator(speed >= 0.0f, static_cast<int>(grab)) : nullptr;
        if (onBar == Hands::RIGHT)
            left = grabPoint;
        else
            right = grabPoint;
    }
    const float dt = eng::Time::DeltaTime();
    mHandControllers[0].UpdateHand(left, dt);
    mHandControllers[1].UpdateHand(right, dt);
    mComingFromBoardGrab = onBar != Hands::BOTH;
    mCurrentHandedness = onBar;
}

// Blends the board from the rig's own pose to the feet by mInAirPerc: at 0.25 it sits a quarter of
// the way to them, at 1 fully on them. At 0, or when a foot bone is missing, it takes the rig's
// pose unchanged.
void Debug_Animation::PlaceBoard() {
    BoardManager* board = mBoardManager.Get();
    eng::Animator* animator = mAnimator.Get();
    if (!board || !animator) return;
    eng::Transform* leftFoot = animator->GetBoneTransform(HumanBone::LeftFoot);
    eng::Transform* rightFoot = animator->GetBoneTransform(HumanBone::RightFoot);
    if (mInAirPerc > 0.0f && leftFoot && rightFoot) {
        // Half a slerp gives the orientation midway between the feet; multiplying the offset on
        // the right applies it in that frame.
        const Quaternion feet = Quaternion::Slerp(leftFoot->Rotation(), rightFoot->Rotation(), 0.5f);
        const Quaternion follow = feet * Quaternion::Euler(pBoardRotationOffset);
        // The position offset is turned by feet, not by follow, so changing the rotation offset
        // does not shift the board.
        const Vector3 at =
            (leftFoot->Position() + rightFoot->Position()) * 0.5f + feet * pBoardPositionOffset;
        board->UpdateBoardRotationsFromAbsolute(
            Quaternion::Slerp(GetTransform().Rotation(), follow, mInAirPerc));
        board->UpdateBoardPositionFromAbsolute(Vector3::Lerp(GetTransform().Position(), at, mInAirPerc));
    } else {
        board->UpdateBoardRotationsFromAbsolute(GetTransform().Rotation());
        board->UpdateBoardPositionFromAbsolute(GetTransform().Position());
    }
}

void Debug_Animation::OnAnimatorIK() {
    eng::Animator* animator = mAnimator.Get();
    if (!animator) return;
    // The board goes first, since its foot locators are read as goals further down.
    PlaceBoard();
    if (CharacterControlBarManager* bar = mBarManager.Get()) {
        const Vector3 kite = pKite ? pKite.Get()->GetTransform().Position() : Vector3::Zero();
        bar->UpdateControlBar(cRigBarOffset, 0.0f, kite);
    }
    mLeftHandTargetPos = mHandControllers[0].TargetPosition();
    mLeftHandTargetRot = mHandControllers[0].TargetRotation();
    mLeftHandTargetWeight = mHandControllers[0].IKWeight();
    mRightHandTargetPos = mHandControllers[1].TargetPosition();
    mRightHandTargetRot = mHandControllers[1].TargetRotation();
    mRightHandTargetWeight = mHandControllers[1].IKWeight();
    const struct {
        AvatarIKGoal goal;
        Vector3 position;
        Quaternion rotation;
        float weight;
    } hands[2] = {
        {AvatarIKGoal::LeftHand, mLeftHandTargetPos, mLeftHandTargetRot, mLeftHandTargetWeight},
        {AvatarIKGoal::RightHand, mRightHandTargetPos, mRightHandTargetRot, mRightHandTargetWeight}};
    for (const auto& h : hands) {
        animator->SetIKPosition(h.goal, h.position);
        animator->SetIKRotation(h.goal, h.rotation);
        animator->SetIKPositionWeight(h.goal, h.weight);
        animator->SetIKRotationWeight(h.goal, h.weight);
    }
    BoardManager* board = mBoardManager.Get();
    eng::Transform* feet[2] = {board ? board->LeftFootLocator() : nullptr,
                               board ? board->RightFootLocator() : nullptr};
    // The feet are planted together or not at all: one missing locator gives both weight 0. The
    // weights are written even then, so goals from an earlier pass lose their hold.
    const float footWeight = feet[0] && feet[1] ? 1.0f : 0.0f;
    const AvatarIKGoal footGoals[2] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot};
    for (int i = 0; i < 2; ++i) {
        if (footWeight > 0.0f) {
            animator->SetIKPosition(footGoals[i], feet[i]->Position());
            animator->SetIKRotation(footGoals[i], feet[i]->Rotation());
        }
        animator->SetIKPositionWeight(footGoals[i], footWeight);
        animator->SetIKRotationWeight(footGoals[i], footWeight);
    }
}
