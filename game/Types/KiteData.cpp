/*
 * Fills the live kite record through a single assignment routine, which serves both construction
 * and later refreshes.
 */
#include "game/Types/KiteData.h"

KiteData::KiteData(eng::Vector3 position, eng::Vector3 orientation, float speed, float power, float tension,
                   float boost, float hangtime, float normalisedAirSpeed, float lineLength,
                   bool inCollisionWithWater) {
    UpdateKiteData(position, orientation, speed, power, tension, boost, hangtime, normalisedAirSpeed,
                   lineLength, inCollisionWithWater);
}

void KiteData::UpdateKiteData(eng::Vector3 position, eng::Vector3 orientation, float speed, float power,
                              float tension, float boost, float hangtime, float normalisedAirSpeed,
                              float lineLength, bool inCollisionWithWater) {
    // Position is the one base field written here; the base's two rotations keep what they held,
    // since the kite's capture sets those separately.
    mPosition = position;
    mOrientation = orientation;
    mSpeed = speed;
    // Stored as given, with no clamping here.
    mPower = power;
    mTension = tension;
    mBoost = boost;
    mHangtime = hangtime;
    mNormalisedAirSpeed = normalisedAirSpeed;
    mLineLength = lineLength;
    mInCollisionWithWater = inCollisionWithWater;
}
