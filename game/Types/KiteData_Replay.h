#pragma once
// The kite's pose in one recorded frame; base of the live kite record. The member order is the order
// a recording stores them.
#include "engine/math/Quaternion.h"

class KiteData_Replay {
public:
    KiteData_Replay() = default;
    KiteData_Replay(eng::Vector3 kitePosition, eng::Quaternion kiteRotation, eng::Quaternion linesRotation);

    eng::Vector3 Position() const { return mPosition; }
    eng::Quaternion KiteRotation() const { return mRotation; }
    eng::Quaternion LinesRotation() const { return mLinesRotation; }

    void UpdateKiteData_Replay(eng::Vector3 kitePosition, eng::Quaternion kiteRotation,
                               eng::Quaternion linesRotation);
    KiteData_Replay ShallowCopy_KiteData_Replay() const { return *this; }

    // Written directly by the kite's capture.
    eng::Vector3 mPosition;                                  // world position of the kite model
    eng::Quaternion mRotation{0.0f, 0.0f, 0.0f, 0.0f};       // kite model rotation, local to the lines
    eng::Quaternion mLinesRotation{0.0f, 0.0f, 0.0f, 0.0f};  // lines root rotation, local to the rig
};
