#pragma once
// Pins a humanoid model's feet to two locators through the animation's inverse kinematics. Acts only
// where content attaches it; the rider's own feet are placed by the rider animation.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class CharacterFeetIK : public eng::Component {
public:
    eng::Ref<eng::GameObject> pRightFootObj;  // where the right foot goes
    eng::Ref<eng::GameObject> pLeftFootObj;   // where the left foot goes
    bool pIKActive = true;

    void OnAnimatorIK() override;

protected:
    void OnStart() override;

private:
    eng::Ref<eng::Animator> mAnimator;
};
