/*
 * Overwrites the whole set of animation targets in one call, so no value of an earlier frame is
 * left behind.
 */
#include "game/Types/AnimData_Replay.h"

// The parameters do not follow the member order: grabID comes fourth but is stored last, and each
// hand's rotation precedes its position. Neighbouring floats swapped by a caller would still
// compile.
void AnimData_Replay::UpdateAnimData_Replay(eng::Vector3 lookAtPosition, float lookAtWeight, float kiteAngle,
                                            int32_t grabID, float handednessPerc, float controlBarOffset,
                                            eng::Quaternion leftHandRotation, eng::Vector3 leftHandPosition,
                                            float leftHandWeight, eng::Quaternion rightHandRotation,
                                            eng::Vector3 rightHandPosition, float rightHandWeight) {
    mLookAtPosition = lookAtPosition;
    mLookAtWeight = lookAtWeight;
    mKiteAngle = kiteAngle;
    mHandednessPerc = handednessPerc;
    mControlBarOffset = controlBarOffset;
    mHandTargetRotLeft = leftHandRotation;
    mHandTargetPosLeft = leftHandPosition;
    mHandWeightLeft = leftHandWeight;
    mHandTargetRotRight = rightHandRotation;
    mHandTargetPosRight = rightHandPosition;
    mHandWeightRight = rightHandWeight;
    mGrabID = grabID;
}
