#pragma once
// What every bar model carries to name its parts, for both of its uses: the bar the rider holds
// ("ig" parts) and the on-screen thumb bar ("ui" parts). No behaviour.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BarTransforms : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> uiTransforms;  // shown only on the thumb bar
    std::vector<eng::Ref<eng::GameObject>> igTransforms;  // shown only on the rider's bar
    eng::Ref<eng::GameObject> leftLine;
    eng::Ref<eng::GameObject> rightLine;
    eng::Ref<eng::GameObject> centreLine;  // may be absent
    eng::Ref<eng::GameObject> leftHandLocator;
    eng::Ref<eng::GameObject> leftHandTransform_Negative;  // left grip's pose at bar angle -55
    eng::Ref<eng::GameObject> leftHandTransform_Neutral;
    eng::Ref<eng::GameObject> leftHandTransform_Positive;  // at +55
    eng::Ref<eng::GameObject> rightHandLocator;
    eng::Ref<eng::GameObject> rightHandTransform_Negative;
    eng::Ref<eng::GameObject> rightHandTransform_Neutral;
    eng::Ref<eng::GameObject> rightHandTransform_Positive;
    eng::Ref<eng::GameObject> handlebarRoot;
    eng::Ref<eng::GameObject> handlebarRight;  // the handle's right half
    eng::Ref<eng::GameObject> boundsBottomLeft;
    eng::Ref<eng::GameObject> boundsTopRight;
    eng::Vector3 uiPositionOffset;
    eng::Vector3 uiScale = eng::Vector3::One();
    eng::Vector3 igPositionOffset;
    eng::Vector3 igScale = eng::Vector3::One();
};
