/*
 * Carries one frame's look-at, kite, bar, hand and grab values from whoever records them to
 * whoever plays them back. UpdateAnimData_Replay is the one way to change them, and the getters
 * hand out copies, so a reader cannot alter a stored frame.
 */
#pragma once
// The rider animation's targets in one recorded frame. The member order is the order a recording
// stores them.
#include <cstdint>

#include "engine/math/Quaternion.h"

class AnimData_Replay {
public:
    // A frame not yet updated has zero look-at and hand weights.
    AnimData_Replay() = default;

    eng::Vector3 LookAtPosition() const { return mLookAtPosition; }
    float LookAtWeight() const { return mLookAtWeight; }
    float KiteAngle() const { return mKiteAngle; }
    float HandednessPerc() const { return mHandednessPerc; }
    float ControlBarOffset() const { return mControlBarOffset; }
    eng::Quaternion LeftHandRotation() const { return mHandTargetRotLeft; }
    eng::Vector3 LeftHandPosition() const { return mHandTargetPosLeft; }
    float LeftHandWeight() const { return mHandWeightLeft; }
    eng::Quaternion RightHandRotation() const { return mHandTargetRotRight; }
    eng::Vector3 RightHandPosition() const { return mHandTargetPosRight; }
    float RightHandWeight() const { return mHandWeightRight; }
    int32_t GrabID() const { return mGrabID; }

    // Takes every value together; a caller that wants to change one has to pass the others again,
    // for instance from the getters.
    void UpdateAnimData_Replay(eng::Vector3 lookAtPosition, float lookAtWeight, float kiteAngle,
                               int32_t grabID, float handednessPerc, float controlBarOffset,
                               eng::Quaternion leftHandRotation, eng::Vector3 leftHandPosition,
                               float leftHandWeight, eng::Quaternion rightHandRotation,
                               eng::Vector3 rightHandPosition, float rightHandWeight);

private:
    eng::Vector3 mLookAtPosition;  // world
    float mLookAtWeight = 0.0f;
    float mKiteAngle = 0.0f;  // the animation's kite-angle parameter
    float mHandednessPerc = 0.0f;
    float mControlBarOffset = 0.0f;
    // Four zeros are not a rotation (the identity has a w of 1), so this must be filled by an
    // update before it is used as one. The same holds for the right hand.
    eng::Quaternion mHandTargetRotLeft{0.0f, 0.0f, 0.0f, 0.0f};
    eng::Vector3 mHandTargetPosLeft;
    float mHandWeightLeft = 0.0f;
    eng::Quaternion mHandTargetRotRight{0.0f, 0.0f, 0.0f, 0.0f};
    eng::Vector3 mHandTargetPosRight;
    float mHandWeightRight = 0.0f;
    int32_t mGrabID = 0;
};
