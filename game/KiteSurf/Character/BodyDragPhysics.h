#pragma once
// The rider dragged through the water by the kite without the board: always pulled straight toward the
// kite, faster the more power the kite has above a threshold, slowed by a point-of-sail drag and a
// speed limit. One component beside the rider physics driver.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/KiteSurf/Character/PointOfSailDrag.h"

class KiteData;

class BodyDragPhysics : public eng::Component {
public:
    // ---- Authored ----
    float pMaxSpeed = 15.0f;                // m/s, speed limit while the kite flies
    float pAcceleration = 12.0f;            // m/s^2 per unit of power above the threshold
    float pDeacceleration = 11.0f;          // m/s^2, slowing above the limit
    float pMinKitePowerRequired = 0.25f;    // kite power below which the rider is not pulled
    float pStartingPositionY = -2.0f;       // m, height of the rider's object at a body-drag start
    float pInWaterLeanAng = 75.0f;          // degrees, the lean while body dragging
    std::vector<PointOfSailDrag> pPosDrag;  // the body's drag table, six entries, falling angles

    // Keeps x and z, lowers the rider to the starting height.
    void Reset();
    float DefaultLeanAngle() const { return pInWaterLeanAng; }

    void CalculateSpeedAndDirection(const KiteData& kiteData, eng::Vector3 currentDir, float currentSpeed,
                                    float& desiredAng, float& desiredSpeed) const;
    float CalculateForceOnCharacter(const KiteData& kiteData, eng::Vector3 currentDir) const;
    float CalculateDragOnCharacter(eng::Vector3 currentVelocity) const;

    // The built-in table used when the authored one cannot be read.
    static std::vector<PointOfSailDrag> DefaultDragTable();
};
