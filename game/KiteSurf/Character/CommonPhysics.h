#pragma once
// Two stateless helpers shared by the on-board, body-drag and jump models.
#include "engine/math/Vector3.h"

class CommonPhysics {
public:
    CommonPhysics() = delete;

    // The rider rides toeside exactly when the right foot points toward -x.
    static bool RidingToeside(eng::Vector3 rightFootDir) { return rightFootDir.x < 0.0f; }

    // Half-cosine ease: 0 at distance 0 rising to maxSpeed at |distance| = maxDistance, maxSpeed beyond.
    // A maxDistance of 0 or less has no ease and gives maxSpeed.
    static float CalculateSpeedFromDistance(float distance, float maxDistance, float maxSpeed);
};
