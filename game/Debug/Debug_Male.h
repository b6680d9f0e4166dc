#pragma once
// Test rig: the stand-alone rider animation whose IK pass only plants the feet on two locators and
// follows the feet with its board pose.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Debug/Debug_Animation.h"

class Debug_Male : public Debug_Animation {
public:
    eng::Ref<eng::GameObject> leftFootLocator;
    eng::Ref<eng::GameObject> rightFootLocator;

    eng::Vector3 BoardPosition() const { return boardPosition; }
    eng::Quaternion BoardRotation() const { return boardRotation; }

protected:
    void OnAnimatorIK() override;

private:
    eng::Vector3 boardPosition;                                   // midpoint of the feet, world
    eng::Quaternion boardRotation = eng::Quaternion::Identity();  // halfway between the feet
};
