#pragma once
// The rider standing on the beach (kite-control lesson): no motion of its own.
#include "engine/scene/Component.h"

class StandingPhysics : public eng::Component {
public:
    void Reset() {}
    float DefaultLeanAngle() const { return 0.0f; }  // degrees, upright
};
