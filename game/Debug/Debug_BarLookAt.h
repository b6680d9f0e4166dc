#pragma once
// Test rig: each frame turns its object to look at a target, its up the normal of the plane through
// the target and the two spreader points.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Debug_BarLookAt : public eng::Component {
public:
    eng::Ref<eng::GameObject> pBarLocator;  // not used
    eng::Ref<eng::GameObject> pBarSpreaderL;
    eng::Ref<eng::GameObject> pBarSpreaderR;
    eng::Ref<eng::GameObject> pTarget;
    float pBarAng = 0.0f;                 // degrees, not used
    eng::Ref<eng::GameObject> pBarRootB;  // not used

protected:
    void OnFrame() override;
};
