#pragma once
// Test rig: at creation merges every mesh below it (its own included) into one mesh on its own
// filter, hides the sources and sits at the board's place under the feet.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class Debug_Board : public eng::Component {
public:
    static constexpr eng::Vector3 cLocalPosition{0.0f, -0.025f, 0.025f};  // m, under the feet
    static constexpr eng::Vector3 cLocalRotation{0.0f, 90.0f, 0.0f};      // Euler degrees, along the stance

protected:
    void OnCreate() override;
};
