#pragma once
// Blinks the canvas group on its object on and off for as long as the object is active: on for
// pTimeOn, off for pTimeOff, optionally ramping instead of switching.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasGroup;
}

class QVABlink : public eng::Component {
public:
    bool pSmoothBlink = false;  // ramp up over the on time and down over the off time
    float pTimeOn = 0.0f;       // s
    float pTimeOff = 0.0f;      // s

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    float mTimer = 0.0f;  // s into the current blink
    eng::Ref<eng::CanvasGroup> mCanvasGroup;
};
