#pragma once
// The main camera while riding: follows the rider from upwind and behind, always looking along the
// world's forward axis (+z) with a fixed pitch; with tilt steering the horizon may roll with the
// device. The fly-ins animate the same object from the pose its first update gives it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class KiteData;

class FollowCam : public eng::Component {
public:
    static constexpr float cFieldOfView = 65.0f;  // degrees, vertical

    eng::Ref<eng::GameObject> pTarget;         // the rider's object: what the camera frames
    eng::Vector3 pOffset{0.0f, 6.0f, -16.0f};  // metres from the rider to the camera, world axes
    float pCameraTilt = -12.0f;                // degrees; positive pitches the camera upward
    float pPhoneBarDampFactor = 0.1f;          // blend per frame of the horizon roll

    // Once per session load: fixes the pitch and places the camera on the rider.
    void InitialiseCamera(const KiteData& kiteData);
    // Once per frame: follows the rider; only accelVec.x is read (the device's sideways tilt).
    void UpdateCamera(const KiteData& kiteData, eng::Vector3 accelVec);

private:
    float mRoll = 0.0f;  // degrees of horizon roll, blended toward the device's tilt
};
