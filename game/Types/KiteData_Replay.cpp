/*
 * Stores a kite pose, at construction or over an old one. The two rotations stay separate because
 * each is relative to a different parent.
 */
#include "game/Types/KiteData_Replay.h"

KiteData_Replay::KiteData_Replay(eng::Vector3 kitePosition, eng::Quaternion kiteRotation,
                                 eng::Quaternion linesRotation)
    : mPosition(kitePosition), mRotation(kiteRotation), mLinesRotation(linesRotation) {}

void KiteData_Replay::UpdateKiteData_Replay(eng::Vector3 kitePosition, eng::Quaternion kiteRotation,
                                            eng::Quaternion linesRotation) {
    mPosition = kitePosition;
    mRotation = kiteRotation;
    mLinesRotation = linesRotation;
}
