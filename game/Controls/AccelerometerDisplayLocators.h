#pragma once
// The four spots of the in-game interface where a lesson's tilt display may stand, in the order of
// ControlLayoutPosition Left, Right, TopLeft, TopRight.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
}

class AccelerometerDisplayLocators : public eng::Component {
public:
    static constexpr int cLocatorCount = 4;

    std::vector<eng::Ref<eng::RectTransform>> pLocators;
};
