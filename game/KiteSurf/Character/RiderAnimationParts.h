#pragma once
// What the rider animation needs of the objects it poses: a hand's blender, the held bar and the
// board. The equipment classes implement these; tests use small stand-ins.
#include "engine/math/Quaternion.h"

namespace eng {
class Transform;
}

// Blends one hand's IK weight toward a target, once per physics step.
class RiderHand {
public:
    virtual ~RiderHand() = default;
    virtual void UpdateHand(eng::Transform* desiredTarget) = 0;
    virtual eng::Transform* CurrentTarget() const = 0;
    virtual float IKWeight() const = 0;  // 0..1
    virtual bool HandAtTarget() const = 0;
    virtual eng::Vector3 TargetPosition() const = 0;     // world; zero without a target
    virtual eng::Quaternion TargetRotation() const = 0;  // world; identity without a target
};

// The bar in the rider's hands.
class RiderBar {
public:
    virtual ~RiderBar() = default;
    virtual eng::Transform* LeftHandLocator() const = 0;  // null when the model lacks it
    virtual eng::Transform* RightHandLocator() const = 0;
    // Poses the bar for the frame: handle pulled in by `barOffset` (m), turned by `barAngle`
    // (degrees), lines aimed at the kite.
    virtual void UpdateControlBar(float barOffset, float barAngle, eng::Vector3 kitePosition) = 0;
    virtual void Reset() = 0;
};

// The board under the rider's feet.
class RiderBoard {
public:
    virtual ~RiderBoard() = default;
    virtual eng::Transform* LeftFootLocator() const = 0;  // null when the model lacks it
    virtual eng::Transform* RightFootLocator() const = 0;
    // The point a hand grabs for a grab id, by the sign of the board speed; null when none.
    virtual eng::Transform* GetGrabLocator(bool positiveSpeed, int grabID) const = 0;
    virtual void SetBoardPose(eng::Vector3 position, eng::Quaternion rotation) = 0;
    virtual void Reset() = 0;
    virtual void OnPauseGame() = 0;
    virtual void OnResumeGame() = 0;
};
