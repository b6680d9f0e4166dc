#pragma once
// Makes a button or badge throb: swings its x and y scale between a larger and a smaller multiple of
// its own scale at constant speed, for a set time or until stopped, then returns it to its own size.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class QVAObjectPulse : public eng::Component {
public:
    float pulseUpTime = 0.15f;       // s, a swing from small to large
    float pulseDnTime = 0.15f;       // s, a swing from large to small
    float maxPulseScale = 1.5f;      // large multiple of the own scale
    float minPulseScale = 0.8f;      // small multiple of the own scale
    float pulseTime = 3.0f;          // s, how long a pulse lasts
    bool pulseIndefinitely = false;  // pulse until stopped

    // Nothing while pulsing; otherwise takes the current scale as the own scale and starts growing.
    void StartPulse();
    // Nothing unless pulsing; returns to the own x and y (z 1) and lets that transition finish.
    void StopPulse();
    // Nothing unless pulsing; back to the own x and y (z 1) at once.
    void StopPulseImmediate();

    bool IsPulsing() const { return isPulsing; }
    bool InScaleTransition() const { return inScaleTransition; }

protected:
    void OnFrame() override;

private:
    void StartTransition(eng::Vector3 target, float seconds);
    eng::Vector3 Multiple(float factor) const;

    bool isPulsing = false;             // a pulse is running
    bool pulseUp = false;               // the current swing grows the object
    eng::Vector3 originalScale;         // own scale, taken when the pulse starts
    eng::Vector3 targetScale;           // target of the current transition
    float scaleTransitionSpeed = 0.0f;  // scale units per second
    bool inScaleTransition = false;     // a transition is running
    float pulseTimer = 0.0f;            // s left of the pulse
};
