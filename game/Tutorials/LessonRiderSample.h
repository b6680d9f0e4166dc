#pragma once
// What the riding lessons read of the rider in one frame of their task, taken from the coordinator
// in one place so a lesson's rules can be run on any ride.
#include "engine/math/Vector3.h"

class KiteSurfManager;

struct LessonRiderSample {
    bool upOnBoard = false;
    bool inWater = false;
    eng::Vector3 position;
    eng::Vector3 velocity;   // m/s
    eng::Vector3 stepDelta;  // m moved in the last physics step
    bool areaWarningShowing = false;

    // An empty sample without a coordinator.
    static LessonRiderSample Of(KiteSurfManager* coordinator);
};
