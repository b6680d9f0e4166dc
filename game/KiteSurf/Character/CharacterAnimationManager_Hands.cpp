// The rider's hands and the held bar: which hand grabs, how far the hands have left the bar, how far
// the handle is pulled in, and the IK pass that puts board, bar, hands, feet and head in place.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/JumpData.h"

using eng::AvatarIKGoal;
using eng::AvatarIKHint;
using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

namespace {
constexpr float cElbowHintWeight = 0.5f;  // the elbows lean toward their hints, the goal still leads

// A grab counts only in the air and with a jump record: a record that still names a grab after
// landing is ignored, and a null record reads as no grab.
bool GrabHeld(CharacterState state, const JumpData* jumpData) {
    return state == CharacterState::InAir && jumpData && jumpData->CurrentGrab() != BoardGrabType::NONE;
}
}  // namespace

// The returned hand keeps the bar and the other one grabs. A back grab at speed 3 gives RIGHT and
// at -3 LEFT, front grabs mirror this, and zero counts as positive. A value in neither group gives
// RIGHT rather than BOTH, so HandTargets tests for a held grab before it asks.
Hands CharacterAnimationManager::BarHandForGrab(BoardGrabType grab, float normalisedSpeed) {
    const bool positive = normalisedSpeed >= 0.0f;
    if (IsBackGrab(grab)) return positive ? Hands::RIGHT : Hands::LEFT;
    if (IsFrontGrab(grab)) return positive ? Hands::LEFT : Hands::RIGHT;
    return Hands::RIGHT;
}

// The grab is looked up first and the trick only when the grab has no value of its own: JUMP with
// FRONT_LIEN gives 0.25, JUMP without a grab 0.4. Results lie between 0.25 and 0.45, inside the
// travel that the replay clamps to, so a new value beyond 0.625 would be cut on playback.
float CharacterAnimationManager::AirBarOffset(AirTrickType trick, BoardGrabType grab) {
    switch (grab) {
        case BoardGrabType::BACK_INDY:
        case BoardGrabType::FRONT_MUTE:
            return 0.45f;
        case BoardGrabType::BACK_CRAIL:
        case BoardGrabType::FRONT_SEATBELT:
            return 0.3f;
        case BoardGrabType::BACK_NUCLEAR:
        case BoardGrabType::FRONT_LIEN:
            return 0.25f;
        default:
            break;
    }
    switch (trick) {
        case AirTrickType::JUMP:
            return 0.4f;
        case AirTrickType::BACK_360:
        case AirTrickType::BACK_540:
        case AirTrickType::FRONT_360:
        case AirTrickType::FRONT_540:
        case AirTrickType::HOOKED_RALEY:
            return 0.45f;
        default:
            return cDefaultBarOffset;
    }
}

// Needs mBarManager set; OneHandedness checks it before calling. With RIGHT on the bar, the left
// hand is given the board's grab locator and the right hand its own grip. Either output can be
// null, for instance the grabbing hand's when there is no board.
Hands CharacterAnimationManager::HandTargets(CharacterState state, float normalisedSpeed,
                                             const JumpData* jumpData, Transform*& left,
                                             Transform*& right) const {
    Transform* leftGrip = mBarManager->LeftHandLocator();
    Transform* rightGrip = mBarManager->RightHandLocator();
    Hands hands = Hands::BOTH;
    if (GrabHeld(state, jumpData)) hands = BarHandForGrab(jumpData->CurrentGrab(), normalisedSpeed);
    // The grab id of the step before: the record's new grab is taken only after the hands move.
    Transform* grab = (hands != Hands::BOTH && mBoardManager)
                          ? mBoardManager->GetGrabLocator(normalisedSpeed >= 0.0f, mGrabID)
                          : nullptr;
    left = hands == Hands::RIGHT ? grab : leftGrip;
    right = hands == Hands::LEFT ? grab : rightGrip;
    return hands;
}

// Each hand must both aim at its own grip and have arrived there, so a hand resting on the board's
// grab locator does not count, nor does one still reaching for the bar.
bool CharacterAnimationManager::RiderHasBothHandsOnTheBar() const {
    const RiderHand* l = mHandControllers[0].get();
    const RiderHand* r = mHandControllers[1].get();
    if (!mBarManager || !l || !r) return false;
    return l->CurrentTarget() == mBarManager->LeftHandLocator() && l->HandAtTarget() &&
           r->CurrentTarget() == mBarManager->RightHandLocator() && r->HandAtTarget();
}

// The order matters: targets are chosen, the hands are moved, and then their weights are read, so
// the result belongs to this step. With the bar, a hand or a grip missing it returns 0 before the
// hands are updated, and mCurrentHandedness keeps its old value.
float CharacterAnimationManager::OneHandedness(CharacterState state, float normalisedSpeed,
                                               const JumpData* jumpData) {
    RiderHand* l = mHandControllers[0].get();
    RiderHand* r = mHandControllers[1].get();
    if (!mBarManager || !l || !r) return 0.0f;
    Transform* leftGrip = mBarManager->LeftHandLocator();
    Transform* rightGrip = mBarManager->RightHandLocator();
    if (!leftGrip || !rightGrip) return 0.0f;

    Transform* leftTarget = nullptr;
    Transform* rightTarget = nullptr;
    mCurrentHandedness = HandTargets(state, normalisedSpeed, jumpData, leftTarget, rightTarget);
    l->UpdateHand(leftTarget);
    r->UpdateHand(rightTarget);

    if (!GrabHeld(state, jumpData)) {
        if (RiderHasBothHandsOnTheBar()) mComingFromBoardGrab = false;
        // After a release the value follows the weight of the hand still aimed at the board, then
        // stays 0 while that hand closes on its grip. Without this branch a weight of 0.2 on the
        // way back would give 0.8 by the formula below, and the value would rise again after the
        // hand had let go.
        if (mComingFromBoardGrab) {
            if (l->CurrentTarget() != leftGrip) return l->IKWeight();
            if (r->CurrentTarget() != rightGrip) return r->IKWeight();
            return 0.0f;
        }
        // The weaker hand decides: weights of 1 and 0.4 give 0.6, and two full weights give 0.
        return 1.0f - std::min(l->IKWeight(), r->IKWeight());
    }
    // Set on each step with a held grab, so that the release branch above knows where the hand
    // comes from; it is cleared there once both hands are back.
    mComingFromBoardGrab = true;
    switch (mCurrentHandedness) {
        case Hands::RIGHT:
            // While the hand still aims at its grip, its weight belongs to the bar. Returning that
            // weight, often a full 1, would make RiderIsGrabbing true before the hand had left the
            // bar.
            return l->CurrentTarget() == leftGrip ? 0.0f : l->IKWeight();
        case Hands::LEFT:
            return r->CurrentTarget() == rightGrip ? 0.0f : r->IKWeight();
        case Hands::BOTH:
            break;
    }
    return 0.0f;
}

void CharacterAnimationManager::UpdateControlBar(CharacterState state, float barAngle, Vector3 kitePosition,
                                                 const JumpData* jumpData) {
    float target = cDefaultBarOffset;
    if (state == CharacterState::BodyDragging || state == CharacterState::BodyDraggingOnBeach) {
        mBarOffset = cBodyDragBarOffset;
    } else if (state == CharacterState::InAir && jumpData) {
        // A jump without a trick description is looked up as NONE, which ends at the rest offset
        // unless the grab has a value.
        const AirTrickType trick =
            jumpData->TrickDescription() ? jumpData->TrickDescription()->TrickType() : AirTrickType::NONE;
        target = AirBarOffset(trick, jumpData->CurrentGrab());
    }
    // A frame of 0.02 s moves the handle 0.007 m, so going from 0.25 to 0.45 takes about 0.57 s.
    // The min and max stop it at the target instead of letting it swing around it.
    const float step = cBarOffsetSpeed * eng::Time::DeltaTime();
    mBarOffset =
        mBarOffset < target ? std::min(target, mBarOffset + step) : std::max(target, mBarOffset - step);
    // The angle and the kite position are kept for the IK pass; a value that is not finite leaves
    // the last good one in place.
    if (std::isfinite(barAngle)) mBarAngle = barAngle;
    if (std::isfinite(kitePosition.x) && std::isfinite(kitePosition.y) && std::isfinite(kitePosition.z))
        mKitePosition = kitePosition;
}

// The recorded offset is taken as it stands, without the sliding of the live update, because it
// already is the handle's place at that moment. While the rider is dragged the recording is not
// read.
void CharacterAnimationManager::Replay_UpdateControlBar(CharacterState state, float barAngle,
                                                        Vector3 kitePosition,
                                                        const AnimData_Replay& animData) {
    if (std::isfinite(barAngle)) mBarAngle = barAngle;
    if (std::isfinite(kitePosition.x) && std::isfinite(kitePosition.y) && std::isfinite(kitePosition.z))
        mKitePosition = kitePosition;
    if (state == CharacterState::BodyDragging || state == CharacterState::BodyDraggingOnBeach) {
        mBarOffset = cBodyDragBarOffset;
        return;
    }
    const float recorded = animData.ControlBarOffset();
    // A recording can hold anything: the handle stays within its travel.
    mBarOffset = std::isfinite(recorded) ? std::clamp(recorded, cDefaultBarOffset, cBodyDragBarOffset)
                                         : cDefaultBarOffset;
}

// On the water the board takes this object's own pose; in the air it moves toward the pose between
// the feet by mIKAirPerc, so 0.25 puts it a quarter of the way. Both foot bones are needed,
// otherwise the board stays with the root.
void CharacterAnimationManager::PlaceBoard() {
    if (!mBoardManager) return;
    const Transform& self = GetTransform();
    eng::Animator* animator = GetAnimator();
    Transform* leftFoot = animator ? animator->GetBoneTransform(eng::HumanBone::LeftFoot) : nullptr;
    Transform* rightFoot = animator ? animator->GetBoneTransform(eng::HumanBone::RightFoot) : nullptr;
    if (mIKAirPerc > 0.0f && leftFoot && rightFoot) {
        const Quaternion feet = Quaternion::Slerp(leftFoot->Rotation(), rightFoot->Rotation(), 0.5f);
        const Quaternion r = feet * Quaternion::Euler(pBoardRotationOffset);
        // The position offset is turned by r, which already holds the rotation offset, so editing
        // pBoardRotationOffset also swings where the board sits.
        const Vector3 p = (leftFoot->Position() + rightFoot->Position()) * 0.5f + r * pBoardPositionOffset;
        mBoardManager->SetBoardPose(Vector3::Lerp(self.Position(), p, mIKAirPerc),
                                    Quaternion::Slerp(self.Rotation(), r, mIKAirPerc));
        return;
    }
    mBoardManager->SetBoardPose(self.Position(), self.Rotation());
}

void CharacterAnimationManager::OnAnimatorIK() {
    // Board and bar are posed before the goals below are read, since the hand and foot goals come
    // from locators on them. Both are posed even when there is no animator.
    PlaceBoard();
    if (mBarManager) mBarManager->UpdateControlBar(mBarOffset, mBarAngle, mKitePosition);
    eng::Animator* animator = GetAnimator();
    if (!animator) return;

    const RiderHand* l = mHandControllers[0].get();
    const RiderHand* r = mHandControllers[1].get();
    if (mBarManager && l && r) {
        // In a replay the six stored targets are left as they are and go to the animator
        // unchanged; reading the live hands here would overwrite them.
        if (!mIKReplay) {
            mLeftHandTargetRot = l->TargetRotation();
            mLeftHandTargetPos = l->TargetPosition();
            mLeftHandTargetWeight = l->IKWeight();
            mRightHandTargetRot = r->TargetRotation();
            mRightHandTargetPos = r->TargetPosition();
            mRightHandTargetWeight = r->IKWeight();
        }
        animator->SetIKPosition(AvatarIKGoal::LeftHand, mLeftHandTargetPos);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, mLeftHandTargetRot);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, mLeftHandTargetWeight);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, mLeftHandTargetWeight);
        animator->SetIKPosition(AvatarIKGoal::RightHand, mRightHandTargetPos);
        animator->SetIKRotation(AvatarIKGoal::RightHand, mRightHandTargetRot);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, mRightHandTargetWeight);
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, mRightHandTargetWeight);
        if (eng::GameObject* hint = pElbowHintLeft.Get()) {
            animator->SetIKHintPosition(AvatarIKHint::LeftElbow, hint->GetTransform().Position());
            animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, cElbowHintWeight);
        }
        if (eng::GameObject* hint = pElbowHintRight.Get()) {
            animator->SetIKHintPosition(AvatarIKHint::RightElbow, hint->GetTransform().Position());
            animator->SetIKHintPositionWeight(AvatarIKHint::RightElbow, cElbowHintWeight);
        }
    }
    if (mBoardManager) {
        Transform* leftLocator = mBoardManager->LeftFootLocator();
        Transform* rightLocator = mBoardManager->RightFootLocator();
        // Both foot locators or neither: with one missing, both weights drop to 0 and the feet
        // follow the plain animation. The same flag keeps the loop from reading a null locator.
        const bool feet = leftLocator && rightLocator;
        for (AvatarIKGoal goal : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
            Transform* locator = goal == AvatarIKGoal::LeftFoot ? leftLocator : rightLocator;
            if (feet) {
                animator->SetIKPosition(goal, locator->Position());
                animator->SetIKRotation(goal, locator->Rotation());
            }
            animator->SetIKPositionWeight(goal, feet ? 1.0f : 0.0f);
            animator->SetIKRotationWeight(goal, feet ? 1.0f : 0.0f);
        }
    }
    animator->SetLookAtWeight(mLookAtWeight);
    animator->SetLookAtPosition(mLookAtPosition);
}
