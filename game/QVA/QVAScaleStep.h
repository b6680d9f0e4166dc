#pragma once
// The constant-speed scale transition shared by the pulse and pop effects: the speed is fixed when a
// transition starts (distance over the authored time), and each frame moves the local scale toward
// the target by at most speed x time step, landing exactly on it.
#include "engine/math/Vector3.h"

namespace eng {
class Transform;
}

class QVAScaleStep {
public:
    QVAScaleStep() = delete;

    // Float steps of distance / time can fall a hair short of the target in the last frame; a gap this
    // small (scale units) counts as arrived, so a transition takes its authored number of frames.
    static constexpr float cLandingSlack = 1e-5f;

    // Scale units per second to cover current -> target in `seconds`. A time that is zero, negative or
    // not a number makes the transition land in its first frame.
    static float Speed(eng::Vector3 current, eng::Vector3 target, float seconds);
    // One frame of a transition; true in the frame the scale lands on the target.
    static bool Advance(eng::Transform& transform, eng::Vector3 target, float speed, float deltaTime);
};
