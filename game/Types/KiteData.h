#pragma once
// The kite's state handed to the rest of the game. One cached object owned by the kite model and
// refreshed at each read, so a kept reference sees later values. Power is not capped at 1.
#include "game/Types/KiteData_Replay.h"

class KiteData : public KiteData_Replay {
public:
    KiteData() = default;
    KiteData(eng::Vector3 position, eng::Vector3 orientation, float speed, float power, float tension,
             float boost, float hangtime, float normalisedAirSpeed, float lineLength,
             bool inCollisionWithWater);

    void UpdateKiteData(eng::Vector3 position, eng::Vector3 orientation, float speed, float power,
                        float tension, float boost, float hangtime, float normalisedAirSpeed,
                        float lineLength, bool inCollisionWithWater);

    eng::Vector3 Orientation() const { return mOrientation; }
    float Speed() const { return mSpeed; }
    float Power() const { return mPower; }
    float Tension() const { return mTension; }
    bool CollidingWithWater() const { return mInCollisionWithWater; }
    float Boost() const { return mBoost; }
    float Hangtime() const { return mHangtime; }
    float LineLength() const { return mLineLength; }
    float NormalisedAirSpeed() const { return mNormalisedAirSpeed; }

    eng::Vector3 mOrientation;           // unit normal of the kite's plane
    float mSpeed = 0.0f;                 // degrees/s, drive speed
    float mPower = 0.0f;                 // pull; 0 with the bar forced to neutral or the kite down
    float mTension = 0.0f;               // 0..1
    float mAngleFromHarnessXZ = 0.0f;    // never written
    bool mInCollisionWithWater = false;  // the kite is down since the last reset
    float mBoost = 0.0f;                 // 0..0.8 + 0.2 x boost rating
    float mHangtime = 0.0f;              // the kite's hang-time rating
    float mLineLength = 0.0f;            // m
    float mNormalisedAirSpeed = 0.0f;    // 0..1
};
