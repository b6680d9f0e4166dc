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
    // Width / height below which the canvas counts as upright, as the pages' layouts turn.
    static constexpr float cUprightAspect = 1.2f;

    std::vector<eng::Ref<eng::RectTransform>> pLocators;
    // The top left spot on a canvas narrower than it is tall: there the instruction panels and the
    // board's read-out fill the top left corner, so the display stands on the water at the left,
    // between the read-out and the fan. Unset: the top left spot on every shape.
    eng::Ref<eng::RectTransform> pUprightTopLeft;

    // The spot for `spot` (an index into pLocators) on the canvas's shape now.
    const eng::RectTransform* Spot(int spot) const;
};
