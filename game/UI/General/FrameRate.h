#pragma once
// A developer read-out of frames per second: the mean over each interval, on the label beside it.
#include "engine/scene/Component.h"

class FrameRate : public eng::Component {
public:
    float updateInterval = 0.5f;  // s between refreshes

    // Checks for the label and starts the interval; without a label it switches itself off.
    void Initialise();

protected:
    void OnFrame() override;

private:
    float accum = 0.0f;     // sum of frames per second over the interval
    int frames = 0;         // frames in the interval
    float timeleft = 0.0f;  // s left in the interval
};
