#pragma once
// What the on-board physics writes to its developer overlay every speed and pull-up step. The overlay
// itself lives with the other developer tools (game/Debug), above the rider, and implements this.
#include <cstdint>

#include "engine/scene/Component.h"

enum class PointsOfSail : int32_t;

class BoardOverlay : public eng::Component {
public:
    // The flag, the pull, the point of sail, drag, acceleration, speed and the pull-up score.
    virtual void UpdateText(bool validDir, float force, PointsOfSail pos, float drag, float acceleration,
                            float velocity, float pullUp) = 0;
};
