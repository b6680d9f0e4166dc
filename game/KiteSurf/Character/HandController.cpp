/*
 * Blends a hand's weight between targets. With the same target requested each step the weight
 * climbs to 1; when the request changes or becomes null it falls first, and the stored target is
 * replaced or cleared once the weight drops below 0. The position and rotation getters therefore
 * keep reporting the old target while the hand lets go.
 */
#include "game/KiteSurf/Character/HandController.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

eng::Transform* HandController::CurrentTarget() const {
    return mCurrentTarget ? &mCurrentTarget.Get()->GetTransform() : nullptr;
}

eng::Vector3 HandController::TargetPosition() const {
    const eng::Transform* t = CurrentTarget();
    return t ? t->Position() : eng::Vector3::Zero();
}

eng::Quaternion HandController::TargetRotation() const {
    const eng::Transform* t = CurrentTarget();
    return t ? t->Rotation() : eng::Quaternion::Identity();
}

void HandController::UpdateHand(eng::Transform* desiredTarget, float dt) {
    if (!desiredTarget) {
        mMovingToTarget = false;
        mCurrentWeight -= mSpeedToNeutral * dt;
        if (mCurrentWeight < 0.0f) {
            mCurrentWeight = 0.0f;
            mCurrentTarget.Reset();
            mAtTarget = true;
        } else {
            mAtTarget = false;
        }
        return;
    }
    if (desiredTarget == CurrentTarget()) {
        mMovingToTarget = true;
        const float weight = mCurrentWeight + mSpeedToTarget * dt;
        mAtTarget = weight > 1.0f;
        mCurrentWeight = weight > 1.0f ? 1.0f : weight;
        return;
    }
    mAtTarget = false;
    mMovingToTarget = false;
    // From full weight this takes about 0.25 s at 4 per second; from 0 the first step already goes
    // negative, so the new target is taken at once.
    mCurrentWeight -= mSpeedToInter * dt;
    if (mCurrentWeight < 0.0f) {
        mCurrentWeight = 0.0f;
        mCurrentTarget = &desiredTarget->GetGameObject();
        mMovingToTarget = true;
    }
}

void HandController::UpdateHand(eng::Transform* desiredTarget) {
    UpdateHand(desiredTarget, eng::Time::FixedDeltaTime());
}
