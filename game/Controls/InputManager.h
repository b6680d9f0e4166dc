#pragma once
// The controls' reading of the device: the low-pass filtered tilt turned into a kite steering axis
// and a board edging axis, the filtered vector for the camera's horizon, finger slots for fingers
// that began off the interface, and a new-touch flag for skipping the fly-ins.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/Controls/QVATouch.h"

class InputManager : public eng::Component {
public:
    int pMaxTouches = 2;          // finger slots
    float pLowPassFactor = 0.5f;  // weight of the new sample in the filter
    float pAccelerometerMaxTwistDegreesY_Min =
        7.5f;  // degrees of board twist for full edging at sensitivity 1
    float pAccelerometerMaxTwistDegreesY_Max = 22.5f;  // at sensitivity 0
    float pAccelerometerDeadZoneRadiansX = 0.1f;       // g of sideways tilt that steers nothing
    float pAccelerometerDeadZoneDegreesY = 5.0f;       // degrees of board twist that edges nothing

    // At each session's control set-up: fresh slots, and the next sample starts the filter.
    void InitialiseInput();
    // The frame's input pass (see the .cpp for the order).
    void HandleInput(bool resetTouches, bool newTouchOnly);
    void ResetTouches();
    void EnableTouches() { mTouchesEnabled = true; }
    void DisableTouches() { mTouchesEnabled = false; }
    bool TouchesEnabled() const { return mTouchesEnabled; }
    bool NewTouchDetected() const { return mNewTouch; }
    // Slot `touchId`, or a free slot (not kept) for an id outside the slots.
    const QVATouch& GetTouch(int touchId) const;
    // x the steering axis, y the board edging axis (both -1..+1), z 0.
    eng::Vector3 GetAccelerometer() const { return mAccelerometer; }
    // The filtered acceleration (g, device axes), of length at most 1.
    eng::Vector3 GetAccelerometerUnscaled() const { return mAccelerometerUnscaled; }
    // Takes the current board-axis angle as the centre and measures from it at once.
    void SetAccelerometerCentre();
    float AccelerometerCentre() const { return mAccelerometerCentreAngY; }
    eng::Vector3 UpdateAccelerometerForCalibration();

    // The axes from a sideways tilt (g) and a board twist from the centre (degrees).
    float ScaleX(float x) const;
    float ScaleY(float angle) const;

private:
    eng::Vector3 LowPassFilterAccelerometer();
    void UpdateAccelerometer();
    void HandleTouches();

    eng::Vector3 mAccelerometer;               // the scaled axes
    eng::Vector3 mAccelerometerUnscaled;       // the filtered sample
    float mAccelerometerCentreAngY = -135.0f;  // degrees; the device held at 45 degrees until centred
    eng::Vector3 mIntAccelerometer;            // the filter's memory
    bool mInitLowPassFilter = true;            // the next sample initialises the filter
    bool mTouchesEnabled = true;               // touch processing, and with it the whole pass
    std::vector<QVATouch> mTouches;
    bool mNewTouch = false;
    std::vector<eng::RaycastResult> mHits;  // reused by every hit test
};
