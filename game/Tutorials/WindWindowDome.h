#pragma once
// The see-through dome of the wind window a lesson shows over the rider: the targets to steer the
// kite at, the power and clock locators, and a linear fade of its meshes' "_Opacity".
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

class WindWindowDome : public eng::Component {
public:
    static constexpr const char* cOpacityProperty = "_Opacity";

    // Locator objects, read through their transforms.
    std::vector<eng::Ref<eng::GameObject>> pTargets;  // in the order they are to be hit
    eng::Ref<eng::GameObject> pPowerLow, pPowerHigh;
    eng::Ref<eng::GameObject> pOclock9, pOclock10, pOclock11, pOclock12, pOclock1, pOclock2, pOclock3;
    float pFadeTime = 1.0f;        // s
    float pMaxOpacity = 0.425f;    // fully up: the sea stays readable through it
    float pInitialOpacity = 0.0f;  // applied at creation; the fade position starts at 0 whatever it is

    const std::vector<eng::Ref<eng::GameObject>>& Targets() const { return pTargets; }

    // A fade in that direction from wherever the last one stopped.
    void FadeUp();
    void FadeDown();
    void SetObjectOpacity(float opacity);

    bool IsFading() const { return mIsFading; }
    float FadeTimer() const { return mFadeTimer; }

protected:
    void OnCreate() override { SetObjectOpacity(pInitialOpacity); }
    void OnFrame() override;

private:
    bool mIsFading = false;
    bool mFadeUp = false;
    float mFadeTimer = 0.0f;  // s, 0 to pFadeTime
};
