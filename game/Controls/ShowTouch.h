#pragma once
// A trail behind any interface marker: each image sits where the marker was one more record ago, a
// record taken at most every pTraceDelay seconds of game time.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

class ShowTouch : public eng::Component {
public:
    int pNumTracers = 10;
    std::string pTracerPrefab;   // template of one trail image
    float pTraceDelay = 0.016f;  // s: just under a 60 Hz frame, so every frame records

    const std::vector<eng::Ref<eng::GameObject>>& Tracers() const { return mTracers; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<eng::Ref<eng::GameObject>> mTracers;  // largest first
    std::vector<eng::Vector3> mTouchPositions;        // world positions, newest first
    float mTimeLastRecorded = 0.0f;                   // s of game time
};
