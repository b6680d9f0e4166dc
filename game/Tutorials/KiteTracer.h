#pragma once
// One marker of the trail a demonstration leaves along the kite's path; the lesson ages it and
// destroys it when its time is up.
#include "engine/scene/Component.h"

class KiteTracer : public eng::Component {
public:
    float TimeToLive() const { return mTimeToLive; }
    void SetTimeToLive(float seconds) { mTimeToLive = seconds; }

private:
    float mTimeToLive = 0.0f;  // s
};
