#pragma once
// What every board model carries to name its parts: where the feet stand and where a hand grabs the
// board, one grab point per BoardGrabType value for each direction of travel. No behaviour.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace eng {
class Transform;
}

class Board : public eng::Component {
public:
    eng::Transform* LeftFootLocator() const { return Get(pLeftFootLocator); }
    eng::Transform* RightFootLocator() const { return Get(pRightFootLocator); }

    eng::Ref<eng::GameObject> pLeftFootLocator;
    eng::Ref<eng::GameObject> pRightFootLocator;
    std::vector<eng::Ref<eng::GameObject>> pPositiveGrabLocators;  // by BoardGrabType, positive speed
    std::vector<eng::Ref<eng::GameObject>> pNegativeGrabLocators;  // by BoardGrabType, negative speed

private:
    static eng::Transform* Get(const eng::Ref<eng::GameObject>& o) {
        return o ? &o.Get()->GetTransform() : nullptr;
    }
};
