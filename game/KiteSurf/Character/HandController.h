#pragma once
// One hand's inverse-kinematics weight, blended toward what the hand reaches for (a bar grip or a
// board grab point): a hand lets go of one target before it takes another.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/RiderAnimationParts.h"

namespace eng {
class Transform;
}

class HandController : public RiderHand {
public:
    // Once per physics step; `desiredTarget` null lets the hand go.
    void UpdateHand(eng::Transform* desiredTarget, float dt);
    // The rider animation's step: one physics step's time.
    void UpdateHand(eng::Transform* desiredTarget) override;

    float IKWeight() const override { return mCurrentWeight; }
    void SetIKWeight(float weight) { mCurrentWeight = weight; }
    eng::Transform* CurrentTarget() const override;
    bool MovingToTarget() const { return mMovingToTarget; }
    bool HandAtTarget() const override { return mAtTarget; }
    eng::Vector3 TargetPosition() const override;
    eng::Quaternion TargetRotation() const override;

private:
    float mCurrentWeight = 0.0f;  // 0..1
    eng::Ref<eng::GameObject> mCurrentTarget;
    bool mMovingToTarget = false;
    bool mAtTarget = true;
    float mSpeedToInter = 4.0f;    // 1/s: letting go before switching target (at most 0.25 s)
    float mSpeedToTarget = 2.5f;   // 1/s: reaching the target (0.4 s from nothing)
    float mSpeedToNeutral = 1.0f;  // 1/s: letting go with no target
};
